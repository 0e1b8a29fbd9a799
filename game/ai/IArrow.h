#pragma once
// The guard's on-screen pointer as the guard drives it. The interface folder's pointer
// component implements it; it lives here, below that folder, so the guard can call it.
namespace ef {
class Transform;
}

namespace game {

class IArrow {
public:
    virtual ~IArrow() = default;
    virtual void Init() = 0;
    /// The node the pointer points at.
    virtual void SetTarget(ef::Transform* target) = 0;
    virtual void Deactivate() = 0;
};

}  // namespace game
