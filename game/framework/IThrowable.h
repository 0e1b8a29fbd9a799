#pragma once
// What the octopus can carry and throw: guards and office props. The octopus's
// grab-and-throw controller drives it through these four operations only.
#include "engine/math/Types.h"

namespace ef {
class Collider;
class Transform;
}  // namespace ef

namespace game {

class IThrowable {
public:
    virtual ~IThrowable() = default;
    /// The object is taken: it attaches itself to `grabPoint` and follows it until thrown.
    /// `grab1` picks the first of two carry poses (guards only; props always get true).
    virtual void Grab(ef::Transform* grabPoint, bool grab1) = 0;
    /// The object flies at `target` and hurts what it hits.
    virtual void Throw(ef::Transform* target) = 0;
    /// The object is flung without a target; `direction` is already a velocity (m/s).
    virtual void Push(ef::Vector3 direction) = 0;
    /// The collider used for the line-of-sight test before a grab.
    virtual ef::Collider* GetCollider() = 0;
};

}  // namespace game
