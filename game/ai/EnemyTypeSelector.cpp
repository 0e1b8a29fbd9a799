/*
 * Looks up the entry for the chosen weapon type once, in Awake, and hands its parts to the
 * animator and the attack controller. The same type then serves as the key for hiding the other
 * models. A missing part is passed over, so the rest of the set-up still runs.
 */
#include "game/ai/EnemyTypeSelector.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/ai/IAIAttackController.h"

namespace game {

EF_REGISTER_COMPONENT(EnemyTypeSelector)

void EnemyTypeSelector::Reflect(ef::TypeBuilder<EnemyTypeSelector>& t) {
    t.Field("_animator", &EnemyTypeSelector::_animator)
        .Field("_aIAttackController", &EnemyTypeSelector::_aIAttackController)
        .Field("_enemyWeaponType", &EnemyTypeSelector::_enemyWeaponType)
        .Field("_enemyTypes", &EnemyTypeSelector::_enemyTypes)
        .Field("_weponMeshPeirs", &EnemyTypeSelector::_weponMeshPeirs);
}

std::string EnemyTypeSelector::Where() const { return "EnemyTypeSelector on '" + GetGameObject()->GetName() + "': "; }

void EnemyTypeSelector::Awake() {
    const int index = _enemyTypes.IndexOf(_enemyWeaponType);
    if (index < 0)
        ef::Log::Error(Where() + "_enemyTypes has no entry for _enemyWeaponType " + ToString(_enemyWeaponType) +
                       "; the guard keeps its prefab's animation set and gun");
    else
        ApplyType(_enemyTypes.Values()[static_cast<size_t>(index)]);
    // Runs even when the lookup failed: the attack controller still learns the type, but its
    // damage is left as it was, since only ApplyType sets that.
    if (auto* attack = dynamic_cast<IAIAttackController*>(_aIAttackController.Get()))
        attack->SetWeaponType(_enemyWeaponType);
    HideOtherWeapons();
}

void EnemyTypeSelector::ApplyType(const EnemyType& type) {
    // An entry without states would leave the animator nothing to play, so the set it already has
    // is kept.
    if (ef::Animator* animator = _animator.Get(); animator && !type.AnimationSet.states.empty())
        animator->SetController(type.AnimationSet);
    if (auto* attack = dynamic_cast<IAIAttackController*>(_aIAttackController.Get())) attack->SetDamage(type.Damage);
    if (!type.Weapon)
        ef::Log::Error(Where() + "_enemyTypes entry " + ToString(_enemyWeaponType) +
                       " has no Weapon (the gun model at the hand's weapon point); the guard holds no gun");
}

// Only switches objects off. The chosen type's own models are not switched on here, so they have
// to be active already.
void EnemyTypeSelector::HideOtherWeapons() {
    const auto& types = _enemyTypes.Keys();
    // Keys and values are separate lists that may differ in length, so the shorter one sets the
    // bound: three keys with two values visit only indices 0 and 1.
    for (size_t i = 0; i < types.size() && i < _enemyTypes.Values().size(); ++i)
        if (types[i] != _enemyWeaponType)
            if (ef::GameObject* weapon = _enemyTypes.Values()[i].Weapon.Get()) weapon->SetActive(false);
    // The second table names renderers, but the whole object is switched off, which takes its
    // children and other components with it.
    const auto& meshes = _weponMeshPeirs.Keys();
    for (size_t i = 0; i < meshes.size() && i < _weponMeshPeirs.Values().size(); ++i)
        if (meshes[i] != _enemyWeaponType)
            if (ef::Renderer* renderer = _weponMeshPeirs.Values()[i].Get()) renderer->GetGameObject()->SetActive(false);
}

}  // namespace game
