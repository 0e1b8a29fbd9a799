#pragma once
// The on-screen pointer as guards, door buttons and the small octopus drive it. The interface folder's pointer
// component implements it; it lives here, below that folder, so the guard can call it.
namespace ef {
class Transform;
}

namespace game {

class IArrow {
public:
    virtual ~IArrow() = default;
    virtual void Init() = 0;
    /// Starts pointing at the target (the pointer shows while the target is off screen).
    virtual void Activate() = 0;
    /// The node the pointer points at.
    virtual void SetTarget(ef::Transform* target) = 0;
    virtual void Deactivate() = 0;
};

}  // namespace game
