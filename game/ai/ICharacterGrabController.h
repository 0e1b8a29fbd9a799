#pragma once
// What the guard hands on when the octopus grabs, throws or pushes it: the carry, the
// scripted throw and the push of its body. The grab controller component implements it.
#include "engine/math/Types.h"

namespace ef {
class Transform;
}

namespace game {

class ICharacterGrabController {
public:
    virtual ~ICharacterGrabController() = default;
    /// Whether the guard's current alert level lets the octopus grab it.
    virtual bool GrabAvilable() const = 0;
    virtual void Grab(ef::Transform* grabPoint, bool grab1) = 0;
    virtual void Throw(ef::Transform* target) = 0;
    virtual void Push(ef::Vector3 direction) = 0;
};

}  // namespace game
