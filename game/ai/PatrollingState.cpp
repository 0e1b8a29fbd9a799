/*
 * Walks a guard along its route while a countdown limits the patrol. Entering takes a waypoint if
 * none is held and starts the countdown; each tick then steers toward that waypoint or moves on to
 * the next, and GetNextState decides when to leave. The held waypoint outlives ExitState and is
 * given up only on sight of the octopus or through ResetCurrentWaypoint.
 */
#include "game/ai/PatrollingState.h"

#include "engine/core/Log.h"
#include "game/ai/AIMovementController.h"
#include "game/ai/PatrollingPath.h"
#include "game/ai/PatrollingWaypoint.h"

namespace game {

EF_REGISTER_COMPONENT(PatrollingState)

void PatrollingState::Reflect(ef::TypeBuilder<PatrollingState>& t) {
    t.Field("_path", &PatrollingState::_path)
        .Field("_movementController", &PatrollingState::_movementController)
        .Field("_patrolDuration", &PatrollingState::_patrolDuration)
        .Field("_randomDurationMult", &PatrollingState::_randomDurationMult);
}

ef::Routine PatrollingState::Countdown() { co_await ef::WaitForSeconds(_patrolDuration.Value()); }

void PatrollingState::EnterState(const TargetPositionInfo&) {
    // A waypoint kept from an earlier patrol is reused, so the guard picks up its route instead of
    // choosing afresh.
    if (!_currentWaypoint) TakeClosestWaypoint();
    _countdown.Start();
}

void PatrollingState::TakeClosestWaypoint() {
    PatrollingPath* path = _path.Get();
    PatrollingWaypoint* closest = path ? path->GetClosestWaypoint(GetTransform()->GetPosition()) : nullptr;
    if (!closest) {
        // Reported once per guard, since every later entry would fail in the same way.
        if (!_reportedEmptyRoute)
            ef::Log::Error("PatrollingState on '" + GetGameObject()->GetName() + "': _path " +
                           (path ? "has no waypoints" : "is not set") + "; the guard stands still");
        _reportedEmptyRoute = true;
        return;
    }
    _currentWaypoint = closest;
    closest->SetOccupationState(true);
}

AIState* PatrollingState::GetNextState(bool targetVisibility) {
    if (targetVisibility) {
        // Sight wins even if the countdown has just run out. The waypoint is freed because the
        // chase may end far from it.
        ResetCurrentWaypoint();
        return NextAggressiveState();
    }
    return _countdown.IsProcessing() ? this : NextCalmState();
}

void PatrollingState::ProcessingTick(bool) {
    AIMovementController* legs = _movementController.Get();
    PatrollingWaypoint* current = _currentWaypoint.Get();
    // A guard without legs or a waypoint stands still, but its countdown still runs and ends the
    // state.
    if (!legs || !current) return;
    if (!legs->HasDestination()) {
        // The agent drops a path it has walked to the end, so a guard that already stands
        // at its waypoint would otherwise ask for it again every frame and never go on.
        if (ReachedWithoutPath(*legs, *current)) {
            GoOn();
            return;
        }
        legs->MoveTo(current->Position(), false);
    }
    // The agent brakes to a halt at its stopping distance and may rest a hair beyond it.
    if (legs->HasPath() && legs->GetRemainingDistance() <= legs->StoppingDistance() + ArrivalTolerance) GoOn();
}

bool PatrollingState::ReachedWithoutPath(const AIMovementController& legs, const PatrollingWaypoint& waypoint) const {
    ef::Vector3 offset = waypoint.Position() - legs.GetTransform()->GetPosition();
    // Height is ignored, so a pivot above or below the waypoint does not count as distance. With a
    // stopping distance of 0.2 the guard is there within 0.7 metres, against 0.25 while it still
    // has a path.
    offset.y = 0;
    return glm::length(offset) <= legs.StoppingDistance() + ArrivalSlack;
}

void PatrollingState::GoOn() {
    PatrollingWaypoint* reached = _currentWaypoint.Get();
    PatrollingWaypoint* next = reached->NextWaypoint();
    if (!next) return;
    // Release must come before marking, because each call also covers the waypoint before. On a
    // route A, B, C, reaching B frees B and A, then marks C and B; the other way round B would end
    // up free.
    reached->SetOccupationState(false);
    _currentWaypoint = next;
    next->SetOccupationState(true);
    // Relies on ProcessingTick having checked the legs and the current waypoint.
    _movementController->MoveTo(next->Position(), false);
}

void PatrollingState::ExitState() {
    _countdown.Stop();
    // Drops the path so the next state does not inherit the walk; _currentWaypoint stays for the
    // next entry.
    if (AIMovementController* legs = _movementController.Get()) legs->ResetPath();
}

void PatrollingState::ResetCurrentWaypoint() {
    if (PatrollingWaypoint* current = _currentWaypoint.Get()) current->SetOccupationState(false);
    _currentWaypoint.Reset();
}

}  // namespace game
