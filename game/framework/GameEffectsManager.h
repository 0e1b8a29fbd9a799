#pragma once
// The level's world effects: shots of the pistol and the shotgun, hits, and the hit on
// the octopus, each from its own pool. A scene singleton; guards' guns and projectiles
// ask it for their effects.
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/EffectsManager.h"
#include "game/framework/Pool.h"

namespace game {

class GameEffectsManager : public EffectsManager {
    EF_COMPONENT(GameEffectsManager, EffectsManager)
public:
    static void Reflect(ef::TypeBuilder<GameEffectsManager>& t);
    /// Set at creation; null while the scene has none.
    static GameEffectsManager* Instance();

    /// Throws std::runtime_error("Effect type not assigned {type} to Effects") for a
    /// kind outside the four; null when the pool is unset or holds another kind.
    SimpleEffect* GetEffect(EffectType effectType) override;
    Pool* GetPool() const { return _effectsPool.Get(); }
    /// The pool of that kind (null if unset, or for a kind outside the four).
    Pool* PoolOf(EffectType effectType) const;

    void Awake() override;
    void OnDestroy() override;

    ef::Ref<Pool> _effectsPool;
    ef::Ref<Pool> _pistolShootPool;
    ef::Ref<Pool> _shotgunShootPool;
    ef::Ref<Pool> _hitToPlayerPool;
};

}  // namespace game
