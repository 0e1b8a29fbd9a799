#pragma once
// Walking a looped patrol route, waypoint after waypoint with no pause, until the patrol
// time is up (then the calm successor) or the octopus is seen (then the aggressive one).
// The guard holds two waypoints of the route occupied: the one it walks to and the one it
// came from. An interrupted patrol resumes toward the same waypoint.
#include "engine/core/Ref.h"
#include "game/ai/AIState.h"
#include "game/framework/CustomCoroutine.h"
#include "game/framework/MinMaxFloatValue.h"

namespace game {

class AIMovementController;
class PatrollingPath;
class PatrollingWaypoint;

class PatrollingState : public AIState {
    EF_COMPONENT(PatrollingState, AIState)
public:
    static void Reflect(ef::TypeBuilder<PatrollingState>& t);

    /// Metres beyond the stopping distance within which a guard whose agent has no path
    /// counts as at its waypoint (the body trails the agent a little).
    static constexpr float ArrivalSlack = 0.5f;
    /// Metres beyond the stopping distance at which a guard halted on its path counts as
    /// arrived: the agent comes to rest at about its stopping distance, not within it.
    static constexpr float ArrivalTolerance = 0.05f;

    AIState* GetNextState(bool targetVisibility) override;
    void EnterState(const TargetPositionInfo& info) override;
    void ExitState() override;
    void ProcessingTick(bool targetIsVisible) override;

    /// Lets go of the current waypoint (and the one before it): the next patrol starts at
    /// the waypoint nearest to where the guard then stands.
    void ResetCurrentWaypoint();
    PatrollingWaypoint* CurrentWaypoint() const { return _currentWaypoint.Get(); }

    ef::Ref<PatrollingPath> _path;
    ef::Ref<AIMovementController> _movementController;
    MinMaxFloatValue _patrolDuration;  ///< seconds
    float _randomDurationMult = 0.9f;

private:
    ef::Routine Countdown();
    void TakeClosestWaypoint();
    void GoOn();
    bool ReachedWithoutPath(const AIMovementController& legs, const PatrollingWaypoint& waypoint) const;

    ef::Ref<PatrollingWaypoint> _currentWaypoint;
    CustomCoroutine<> _countdown{this, &PatrollingState::Countdown};
    bool _reportedEmptyRoute = false;
};

}  // namespace game
