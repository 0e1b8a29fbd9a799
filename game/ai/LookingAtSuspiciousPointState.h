#pragma once
// Attention: the guard has glimpsed the octopus. It stands and its head follows the
// octopus; half a second of unbroken sight escalates to the aggressive successor (the
// chase), a second and a half of unbroken loss settles to the calm one. Each change of
// sight cancels the running timer and starts the other from zero.
#include "engine/core/Ref.h"
#include "game/ai/AIState.h"
#include "game/ai/SightCountdowns.h"

namespace game {

class IFieldOfViewRotator;

class LookingAtSuspiciousPointState : public AIState {
    EF_COMPONENT(LookingAtSuspiciousPointState, AIState)
public:
    static void Reflect(ef::TypeBuilder<LookingAtSuspiciousPointState>& t);

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool) override {}

    /// Names a component implementing IFieldOfViewRotator (the guard's cone rotator).
    ef::Ref<ef::Component> _rotator;
    float _trackingSpeed = 5;
    float _durationToNextAggro = 0.5f;  ///< seconds of unbroken sight to escalate
    float _durationToNextCalm = 1.5f;   ///< seconds of unbroken loss to settle

private:
    IFieldOfViewRotator* Rotator() const;

    SightCountdowns _countdowns{this};
};

}  // namespace game
