#pragma once
// Matches a guard's walk animation speed to its movement speed.
#include "engine/core/Behaviour.h"

namespace game {

class MoveAndAnimSpeedRatio : public ef::Behaviour {
    EF_COMPONENT(MoveAndAnimSpeedRatio, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MoveAndAnimSpeedRatio>& t) {
        t.Field("_movementSpeedRatio", &MoveAndAnimSpeedRatio::_movementSpeedRatio)
            .Field("_defaultMoveAnimSpeed", &MoveAndAnimSpeedRatio::_defaultMoveAnimSpeed);
    }

    /// `_defaultMoveAnimSpeed` × `currentMovementSpeed` / `_movementSpeedRatio`. A
    /// ratio of 0 (a scene left unset) logs an error once and plays the default speed.
    float GetAnimationSpeed(float currentMovementSpeed);

private:
    float _movementSpeedRatio = 0;    ///< movement speed (m/s) at which the walk plays at its default speed
    float _defaultMoveAnimSpeed = 1;
    bool _reportedBadRatio = false;
};

}  // namespace game
