/*
 * Binds ApplyHit to its event name so the animation can call it, and passes the call to the gun,
 * or does nothing when none is set.
 */
#include "game/ai/HitApplyHandler.h"

#include "game/ai/AIAttackController.h"

namespace game {

EF_REGISTER_COMPONENT(HitApplyHandler)

void HitApplyHandler::Reflect(ef::TypeBuilder<HitApplyHandler>& t) {
    t.Field("_attackController", &HitApplyHandler::_attackController).Method(ApplyHitEvent, &HitApplyHandler::ApplyHit);
}

void HitApplyHandler::ApplyHit() {
    if (AIAttackController* gun = _attackController.Get()) gun->OnHitApply();
}

}  // namespace game
