#pragma once
// Sits on the octopus's animated object and relays the animator's timed events (the
// release in "Cast Forward", the four slap events) to the attack controller, which lives
// on the tentacle head.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerAttackBehaviour;

class PlayerAnimationHandler : public ef::Behaviour {
    EF_COMPONENT(PlayerAnimationHandler, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<PlayerAnimationHandler>& t);

    void Throw();
    void SetAttackFalse();
    void SetAttackTrue();
    /// The slap begins: forwarded as StartAttack.
    void SetAttacking();
    /// The slap ends: forwarded as EndAttack.
    void SetNotAttacking();

    ef::Ref<PlayerAttackBehaviour> _playerAttack;

private:
    template <void (PlayerAttackBehaviour::*Operation)()>
    void Forward();
};

}  // namespace game
