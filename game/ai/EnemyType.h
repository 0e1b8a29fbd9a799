#pragma once
// What one weapon type means for a guard: the animation set its animator plays with that
// gun, the gun's model in the hands, and the damage of one hit.
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct EnemyType {
    ef::AnimatorController AnimationSet;
    ef::Ref<ef::GameObject> Weapon;
    int Damage = 1;

    static void Reflect(ef::ValueBuilder<EnemyType>& b) {
        b.Field("AnimationSet", &EnemyType::AnimationSet).Field("Weapon", &EnemyType::Weapon).Field("Damage", &EnemyType::Damage);
    }
};

}  // namespace game
