#pragma once
// Arms a guard at creation: the chosen weapon type picks the animation set, the damage
// per hit and the gun model in the hands; the models of the other types are hidden.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/EnemyType.h"
#include "game/ai/EnemyWeaponType.h"
#include "game/framework/SerializableDictionary.h"

namespace ef {
class Animator;
class Renderer;
}  // namespace ef

namespace game {

class EnemyTypeSelector : public ef::Behaviour {
    EF_COMPONENT(EnemyTypeSelector, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<EnemyTypeSelector>& t);

    EnemyWeaponType WeaponType() const { return _enemyWeaponType; }

    /// The set-up. A weapon type missing from _enemyTypes, or one without its gun model,
    /// is reported (object and field named); the guard then keeps what its prefab holds.
    void Awake() override;

    // Tunables. _aIAttackController names a component implementing IAIAttackController.
    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::Component> _aIAttackController;
    EnemyWeaponType _enemyWeaponType = EnemyWeaponType::Pistol;
    SerializableDictionary<EnemyWeaponType, EnemyType> _enemyTypes;
    SerializableDictionary<EnemyWeaponType, ef::Ref<ef::Renderer>> _weponMeshPeirs;

private:
    void ApplyType(const EnemyType& type);
    void HideOtherWeapons();
    std::string Where() const;
};

}  // namespace game
