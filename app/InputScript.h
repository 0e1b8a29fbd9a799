#pragma once
// A timed script of touches and keys for headless runs (JSON Lines):
//   {"t": 0.5, "pointer": "down", "x": 540, "y": 600}     screen pixels, origin bottom-left
//   {"t": 0.6, "pointer": "move", "x": 540, "y": 900}
//   {"t": 2.5, "pointer": "up", "x": 540, "y": 900}
//   {"t": 1.0, "key": "M", "down": true}
// "t" is seconds of real time since the start; events are fed to the engine's input at
// the first frame that begins at or after their time, through the same path as a finger.
// Positions are pixels of the --screen size; a window of another size gets them scaled,
// so one script drives the same touches whatever window it plays in.
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace eightfold {

struct ScriptEvent {
    double time = 0;
    bool isPointer = true;
    ef::PointerEvent pointer;
    std::string key;
    bool keyDown = true;
};

class InputScript {
public:
    /// Throws ef::DataError naming the file and line of a bad event.
    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& text, const std::string& where);

    /// Queues every event due at `now` (seconds) that has not been queued yet.
    void FeedUntil(double now);
    /// Pixels of `scriptScreen` become pixels of `screen` from now on.
    void MapScreen(ef::Vector2 scriptScreen, ef::Vector2 screen);
    size_t Size() const { return _events.size(); }

private:
    std::vector<ScriptEvent> _events;
    size_t _next = 0;
    ef::Vector2 _scale{1, 1};
};

}  // namespace eightfold
