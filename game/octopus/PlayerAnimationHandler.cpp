/*
 * Relays animation events by name to the attack controller, dropping them when none is set.
 */
#include "game/octopus/PlayerAnimationHandler.h"

#include "game/octopus/PlayerAttackBehaviour.h"

namespace game {

EF_REGISTER_COMPONENT(PlayerAnimationHandler)

void PlayerAnimationHandler::Reflect(ef::TypeBuilder<PlayerAnimationHandler>& t) {
    // These strings have to match the event names in the clips, such as "Throw" in "Octopus Cast
    // Forward"; renaming one side alone breaks the link.
    t.Field("_playerAttack", &PlayerAnimationHandler::_playerAttack)
        .Method("Throw", &PlayerAnimationHandler::Throw)
        .Method("SetAttackFalse", &PlayerAnimationHandler::SetAttackFalse)
        .Method("SetAttackTrue", &PlayerAnimationHandler::SetAttackTrue)
        .Method("SetAttacking", &PlayerAnimationHandler::SetAttacking)
        .Method("SetNotAttacking", &PlayerAnimationHandler::SetNotAttacking);
}

// The operation is a template argument, so the null check is written once for all five relays, and
// an event that arrives without a controller does nothing.
template <void (PlayerAttackBehaviour::*Operation)()>
void PlayerAnimationHandler::Forward() {
    if (PlayerAttackBehaviour* attack = _playerAttack.Get()) (attack->*Operation)();
}

void PlayerAnimationHandler::Throw() { Forward<&PlayerAttackBehaviour::Throw>(); }
void PlayerAnimationHandler::SetAttackFalse() { Forward<&PlayerAttackBehaviour::SetAttackFalse>(); }
void PlayerAnimationHandler::SetAttackTrue() { Forward<&PlayerAttackBehaviour::SetAttackTrue>(); }
void PlayerAnimationHandler::SetAttacking() { Forward<&PlayerAttackBehaviour::StartAttack>(); }
void PlayerAnimationHandler::SetNotAttacking() { Forward<&PlayerAttackBehaviour::EndAttack>(); }

}  // namespace game
