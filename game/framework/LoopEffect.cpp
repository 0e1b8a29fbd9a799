/*
 * Returns an effect in two stages: BackToPool stops emission and starts FadeOut, which waits,
 * deactivates the object and hands it back.
 */
#include "game/framework/LoopEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/IPool.h"

namespace game {

EF_REGISTER_COMPONENT(LoopEffect)

void LoopEffect::Reflect(ef::TypeBuilder<LoopEffect>& t) {
    t.Field("_deactivateDelay", &LoopEffect::_deactivateDelay);
}

void LoopEffect::BackToPool() {
    if (IsDestroyPending() || InPool()) return;
    // Cancels a fade already running, so a repeated call restarts the wait instead of returning
    // the element twice.
    StopAllCoroutines();
    if (ef::ParticleSystem* particles = Particles()) particles->Stop();
    StartCoroutine(FadeOut());
}

ef::Routine LoopEffect::FadeOut() {
    co_await ef::WaitForSeconds(_deactivateDelay);
    GetGameObject()->SetActive(false);
    if (IPool* pool = Pool()) pool->AddElement(this);
    SetInPool(true);
}

}  // namespace game
