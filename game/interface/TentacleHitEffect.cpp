/*
 * Recolours a set of particle systems whenever the effect is rebound, reading the colour from the
 * top material of the shop's selected skin.
 */
#include "game/interface/TentacleHitEffect.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/interface/Shop.h"

namespace game {

EF_REGISTER_COMPONENT(TentacleHitEffect)

void TentacleHitEffect::Reflect(ef::TypeBuilder<TentacleHitEffect>& t) {
    t.Field("_particleSystems", &TentacleHitEffect::_particleSystems);
}

void TentacleHitEffect::Rebind() {
    SimpleEffect::Rebind();
    Shop* shop = Shop::Instance();
    const SkinData* skin = shop ? shop->SelectedSkin() : nullptr;
    // With no shop, selected skin or top material, the start colours are left untouched.
    if (!skin || !skin->TopMaterial) return;
    for (const auto& system : _particleSystems)
        if (ef::ParticleSystem* particles = system.Get()) particles->SetStartColor(skin->TopMaterial->GetColor());
}

}  // namespace game
