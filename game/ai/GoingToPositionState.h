#pragma once
// Going to check a place: the guard walks (or runs, in run mode) to the last known
// position of the octopus. Alarms force this state, and a lost chase may settle into it.
// Seeing the octopus escalates at once; arriving, or crawling at under a fifth of full
// speed for 1.5 s (an unreachable or crowded spot), settles to the calm successor.
#include "engine/core/Ref.h"
#include "game/ai/AIState.h"
#include "game/framework/CustomCoroutine.h"

namespace game {

class AIMovementController;

class GoingToPositionState : public AIState {
    EF_COMPONENT(GoingToPositionState, AIState)
public:
    static void Reflect(ef::TypeBuilder<GoingToPositionState>& t);

    /// Seconds below a fifth of full speed after which the path is given up.
    static constexpr float BlockedDuration = 1.5f;

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool) override;

    ef::Ref<AIMovementController> _movementController;
    bool _runMode = false;

private:
    ef::Routine BlockChecking();
    bool Crawling() const;

    CustomCoroutine<> _blockChecking{this, &GoingToPositionState::BlockChecking};
};

}  // namespace game
