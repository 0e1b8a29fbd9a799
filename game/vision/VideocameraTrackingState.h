#pragma once
// A security camera following the octopus: while it is seen the head turns to it; half a
// second of unbroken sight escalates, a second and a half of unbroken loss settles (each
// change of sight restarts the other timer). A dispatching state (the alarm) sends the
// camera's guards: to the octopus about every 0.2 s while it is seen, to the post group
// nearest to it once it is lost.
#include "engine/core/Ref.h"
#include "game/ai/AIState.h"
#include "game/ai/SightCountdowns.h"

namespace game {

class VideocameraRotator;
class VideocameraSecurityHandler;

class VideocameraTrackingState : public AIState {
    EF_COMPONENT(VideocameraTrackingState, AIState)
public:
    static void Reflect(ef::TypeBuilder<VideocameraTrackingState>& t);

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool targetIsVisible) override;

    void Start() override;

    ef::Ref<VideocameraRotator> _rotator;
    float _trackingSpeed = 5;            ///< degrees per physics step
    float _durationToNextAggro = 0.5f;   ///< seconds of unbroken sight to escalate
    float _durationToNextCalm = 1.5f;    ///< seconds of unbroken loss to settle
    bool _sendSecurityWhenSee = false;
    ef::Ref<VideocameraSecurityHandler> _securityHandler;
    float _securityUpdateFrequency = 0.2f;  ///< seconds between dispatches

private:
    void Dispatch(bool targetIsVisible);

    SightCountdowns _countdowns{this};
    float _timer = 0;
};

}  // namespace game
