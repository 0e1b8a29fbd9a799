/*
 * Hands out pooled effects by kind: GetEffect checks the kind's number, PoolOf maps it to one of
 * the pool references, and that pool supplies the element. Awake publishes the manager through a
 * file-level pointer that Instance reads, so callers get null until Awake has run.
 */
#include "game/framework/GameEffectsManager.h"

#include <stdexcept>

#include "game/framework/SimpleEffect.h"

namespace game {

EF_REGISTER_COMPONENT(GameEffectsManager)

namespace {
GameEffectsManager* g_gameEffectsManager = nullptr;
}

void GameEffectsManager::Reflect(ef::TypeBuilder<GameEffectsManager>& t) {
    t.Field("_effectsPool", &GameEffectsManager::_effectsPool)
        .Field("_pistolShootPool", &GameEffectsManager::_pistolShootPool)
        .Field("_shotgunShootPool", &GameEffectsManager::_shotgunShootPool)
        .Field("_hitToPlayerPool", &GameEffectsManager::_hitToPlayerPool);
}

GameEffectsManager* GameEffectsManager::Instance() { return g_gameEffectsManager; }

void GameEffectsManager::Awake() { g_gameEffectsManager = this; }

void GameEffectsManager::OnDestroy() {
    // Only the current holder clears the pointer: if a newer manager's Awake ran before this one
    // is destroyed, the newer one stays registered.
    if (g_gameEffectsManager == this) g_gameEffectsManager = nullptr;
}

Pool* GameEffectsManager::PoolOf(EffectType effectType) const {
    switch (effectType) {
        case EffectType::Hit: return _effectsPool.Get();
        case EffectType::ShothunShootEffect: return _shotgunShootPool.Get();
        case EffectType::PistolShootEffect: return _pistolShootPool.Get();
        case EffectType::HitToPlayer: return _hitToPlayerPool.Get();
    }
    return nullptr;
}

SimpleEffect* GameEffectsManager::GetEffect(EffectType effectType) {
    const int value = static_cast<int>(effectType);
    // Relies on HitToPlayer having the highest number of the kinds; one numbered above it would
    // throw here even if PoolOf mapped it.
    if (value < 0 || value > static_cast<int>(EffectType::HitToPlayer))
        throw std::runtime_error("Effect type not assigned " + std::to_string(value) + " to Effects");
    Pool* pool = PoolOf(effectType);
    if (!pool) return nullptr;
    return dynamic_cast<SimpleEffect*>(pool->GetElement());
}

}  // namespace game
