/*
 * Keeps one static flag shared by all instances, lowered in Update and raised in LateUpdate.
 */
#include "game/framework/LateUpdateNotifier.h"

namespace game {

EF_REGISTER_COMPONENT(LateUpdateNotifier)

void LateUpdateNotifier::Update() { _isLateUpdate = false; }
void LateUpdateNotifier::LateUpdate() { _isLateUpdate = true; }
void LateUpdateNotifier::OnDisable() { _isLateUpdate = false; }

}  // namespace game
