#pragma once
// The on-screen pointer as guards, door buttons, tentacle pieces and the small octopus
// drive it. The interface folder's pointer component implements it; it lives here, below
// that folder, so the guard and the level objects can call it.
#include <string>

namespace ef {
class Transform;
}

namespace game {

class IArrow {
public:
    virtual ~IArrow() = default;
    /// One-time set-up (moves the pointer onto the interface's pointer panel); owners call
    /// it before the first Activate.
    virtual void Init() = 0;
    /// Starts pointing at the target (the pointer shows while the target is off screen).
    virtual void Activate() = 0;
    /// The node the pointer points at.
    virtual void SetTarget(ef::Transform* target) = 0;
    /// Stops pointing and hides the pointer.
    virtual void Deactivate() = 0;
    /// The picture in the pointer's middle, by sprite name (a skin picture or an atlas sprite).
    virtual void SetIcon(const std::string& sprite) = 0;
};

}  // namespace game
