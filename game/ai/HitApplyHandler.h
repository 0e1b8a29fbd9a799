#pragma once
// On the guard's animated object: the shooting clip's release event ("ApplyHit") fires
// the gun.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class AIAttackController;

class HitApplyHandler : public ef::Behaviour {
    EF_COMPONENT(HitApplyHandler, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<HitApplyHandler>& t);

    static constexpr const char* ApplyHitEvent = "ApplyHit";

    void ApplyHit();

    ef::Ref<AIAttackController> _attackController;
};

}  // namespace game
