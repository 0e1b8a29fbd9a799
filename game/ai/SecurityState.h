#pragma once
// Standing at a post: the guard walks back to the post when 0.5 m or more away, else
// turns to face the post's direction, until the post time is up (then the calm
// successor, typically a look-around) or the octopus is seen (the aggressive one).
#include "engine/core/Ref.h"
#include "game/ai/AIState.h"
#include "game/framework/CustomCoroutine.h"
#include "game/framework/MinMaxFloatValue.h"

namespace game {

class AIMovementController;

class SecurityState : public AIState {
    EF_COMPONENT(SecurityState, AIState)
public:
    static void Reflect(ef::TypeBuilder<SecurityState>& t);

    /// Within this distance (metres) of the post the guard only turns.
    static constexpr float PostReach = 0.5f;
    /// Within this angle (degrees) of the post's direction the guard stops turning.
    static constexpr float FacingTolerance = 1.0f;

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool targetIsVisible) override;

    ef::Ref<AIMovementController> _aiMovementController;
    MinMaxFloatValue _lookAroundCooldown;  ///< seconds at the post before the calm successor
    ef::Ref<ef::Transform> _securityPoint;

private:
    ef::Routine Countdown();

    CustomCoroutine<> _countdown{this, &SecurityState::Countdown};
    bool _reportedNoPost = false;
};

}  // namespace game
