#pragma once
// A pooled hit effect in the octopus's colours: released, its particles take the
// selected skin's tentacle colour (their own colours while no skin is selected).
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/SimpleEffect.h"

namespace game {

class TentacleHitEffect : public SimpleEffect {
    EF_COMPONENT(TentacleHitEffect, SimpleEffect)
public:
    static void Reflect(ef::TypeBuilder<TentacleHitEffect>& t);

    void Rebind() override;

    std::vector<ef::Ref<ef::ParticleSystem>> _particleSystems;
};

}  // namespace game
