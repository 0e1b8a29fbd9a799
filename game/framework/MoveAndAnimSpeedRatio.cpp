/*
 * Scales the walk animation in proportion to movement speed, guarding the one division against a
 * zero divisor.
 */
#include "game/framework/MoveAndAnimSpeedRatio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

EF_REGISTER_COMPONENT(MoveAndAnimSpeedRatio)

float MoveAndAnimSpeedRatio::GetAnimationSpeed(float currentMovementSpeed) {
    if (_movementSpeedRatio == 0) {
        if (!_reportedBadRatio)
            ef::Log::Error("MoveAndAnimSpeedRatio on '" + GetGameObject()->GetName() +
                           "': _movementSpeedRatio is 0; set the movement speed of the default walk");
        _reportedBadRatio = true;
        return _defaultMoveAnimSpeed;
    }
    // With a ratio of 2, a default speed of 1 and a movement speed of 3, the result is 1.5.
    return _defaultMoveAnimSpeed * currentMovementSpeed / _movementSpeedRatio;
}

}  // namespace game
