#pragma once
// What a guard's type set-up tells the guard's gun: the damage of one hit and which gun
// it is. The gun component implements it.
#include "game/ai/EnemyWeaponType.h"

namespace game {

class IAIAttackController {
public:
    virtual ~IAIAttackController() = default;
    virtual void SetDamage(int damage) = 0;
    virtual void SetWeaponType(EnemyWeaponType type) = 0;
};

}  // namespace game
