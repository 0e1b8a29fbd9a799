#pragma once
// What the octopus's slap asks of a bone collider of a guard. The guard's bone component
// (EnemyBone, ai folder) implements it; the damage trigger finds it on the collider's
// object.
#include "engine/math/Types.h"

namespace game {

class IEnemyBone {
public:
    virtual ~IEnemyBone() = default;
    /// Whether the guard this bone belongs to is still alive.
    virtual bool IsGuardAlive() const = 0;
    /// Kills the guard and pushes its bones with `force` (direction times strength).
    virtual void GetDamage(ef::Vector3 force) = 0;
};

}  // namespace game
