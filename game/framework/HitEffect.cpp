/*
 * Draws a material at random on each Rebind, after the base class has done its own; without a
 * renderer or materials the current look stays.
 */
#include "game/framework/HitEffect.h"

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace game {

EF_REGISTER_COMPONENT(HitEffect)

void HitEffect::Reflect(ef::TypeBuilder<HitEffect>& t) {
    t.Field("_materials", &HitEffect::_materials).Field("_particleSystemRenderer", &HitEffect::_particleSystemRenderer);
}

void HitEffect::Rebind() {
    SimpleEffect::Rebind();
    ef::Renderer* renderer = _particleSystemRenderer.Get();
    if (!renderer || _materials.empty()) return;
    // The upper bound is exclusive, so three materials give 0, 1 or 2.
    const int pick = ef::Random::Range(0, static_cast<int>(_materials.size()));
    renderer->SetSharedMaterial(_materials[static_cast<size_t>(pick)]);
}

}  // namespace game
