/*
 * Translates a guard's shot effect into a world effect and passes it to the scene's effects
 * manager.
 */
#include "game/interface/ShotEffectsCreator.h"

#include "game/framework/GameEffectsManager.h"

namespace game {

namespace {

ShotEffectsCreator g_creator;
// The initialiser installs the creator during static initialisation; g_creator is declared above
// it and so is constructed first.
[[maybe_unused]] const bool g_shotEffectsInstalled = (IShotEffectsCreator::Install(&g_creator), true);

}  // namespace

EffectType ShotEffectsCreator::EffectOf(ShotEffect effect) {
    switch (effect) {
        case ShotEffect::PistolShootEffect: return EffectType::PistolShootEffect;
        case ShotEffect::ShothunShootEffect: return EffectType::ShothunShootEffect;
        case ShotEffect::HitToPlayer: return EffectType::HitToPlayer;
        case ShotEffect::Hit: return EffectType::Hit;
    }
    // Reached only by a value outside the listed kinds, which then shows as a plain hit.
    return EffectType::Hit;
}

void ShotEffectsCreator::CreateEffect(ShotEffect effect, ef::Vector3 position, ef::Quaternion rotation) {
    if (GameEffectsManager* effects = GameEffectsManager::Instance()) effects->CreateEffect(EffectOf(effect), position, rotation);
}

}  // namespace game
