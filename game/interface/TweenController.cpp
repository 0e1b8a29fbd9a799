/*
 * Kills the running tweens when the component is destroyed, without completing them.
 */
#include "game/interface/TweenController.h"

#include "engine/tween/Tweening.h"

namespace game {

EF_REGISTER_COMPONENT(TweenController)

void TweenController::OnDestroy() { ef::Tweens::KillAll(false); }

}  // namespace game
