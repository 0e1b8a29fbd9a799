#pragma once
// What the look-around and attention states ask of the cone and head rotator. The vision folder's
// rotator implements it; it lives here, below that folder, so the states can call it.
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace game {

class IFieldOfViewRotator {
public:
    virtual ~IFieldOfViewRotator() = default;
    /// The turn to world yaw `finalAngle` (degrees) over `duration` seconds along `curve`,
    /// as a routine the caller awaits.
    virtual ef::Routine RotatingToAngle(float finalAngle, float duration, ef::Ease curve) = 0;
    /// Turns the head and cone toward world point `position` at `speed` (the tracking
    /// rate), until the next call or another turn.
    virtual void TrackPosition(ef::Vector3 position, float speed) = 0;
    /// Back to straight ahead; stops the other turns.
    virtual void RotateToDefault() = 0;
    /// World yaw (degrees) of the rotator's own node (the guard's body).
    virtual float NodeYaw() const = 0;
};

}  // namespace game
