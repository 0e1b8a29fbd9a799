#pragma once
// A plain screen that says what went wrong, for faults that leave nothing else to show
// (a level scene that failed to load): a dark canvas over the whole screen with a title
// and the message, wrapped. Built in code from the atlas's plain sprite and the default
// font, so it needs no file that could itself be broken.
#include <string>

namespace ef {

class GameObject;

class ErrorScreen {
public:
    /// Creates the screen's canvas in the current scene and returns its root; the scene's
    /// next load removes it like any other object.
    static GameObject* Show(const std::string& title, const std::string& message);
};

}  // namespace ef
