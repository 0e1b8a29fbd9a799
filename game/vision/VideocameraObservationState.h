#pragma once
// A security camera sweeping its room: the head turns from one side of its mount to the
// other and back, pausing at each end, for as long as the state lasts. Sighting the
// octopus escalates at once; with a calm successor set, the state settles into it after
// a minimum stay (the attention sweep after an alarm calming down to the calm sweep).
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/ai/AIState.h"
#include "game/framework/CustomCoroutine.h"

namespace game {

class VideocameraRotator;

class VideocameraObservationState : public AIState {
    EF_COMPONENT(VideocameraObservationState, AIState)
public:
    static void Reflect(ef::TypeBuilder<VideocameraObservationState>& t);

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool) override {}

    /// Seconds the first sweep of a visit takes: from the head's yaw now (local, in
    /// [0, 360)) to the clamp on the side `direction` names.
    float FirstSweepDuration(float localYaw, bool toRight) const;

    ef::Ref<VideocameraRotator> _rotator;
    ef::Ease _rotationCurve = ef::Ease::InOutSine;
    float _rotationDurationPerDegree = 0.015f;  ///< seconds per degree of sweep
    float _delayBetweenRotations = 0.2f;        ///< pause at each end, seconds
    float _calmingDuration = 3;                 ///< minimum stay before the calm successor, seconds

private:
    ef::Routine Observating();
    ef::Routine Countdown();

    CustomCoroutine<> _observating{this, &VideocameraObservationState::Observating};
    CustomCoroutine<> _countdown{this, &VideocameraObservationState::Countdown};
    bool _reportedNoRotator = false;
};

}  // namespace game
