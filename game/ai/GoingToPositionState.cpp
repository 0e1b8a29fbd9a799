/*
 * Sends the guard to the last detected position on entry and then lets GetNextState choose the
 * successor from sight and from whether a destination remains. ProcessingTick watches for a crawl
 * and starts BlockChecking. That routine never changes state itself: it resets the path.
 */
#include "game/ai/GoingToPositionState.h"

#include "engine/core/Time.h"
#include "game/ai/AIMovementController.h"

namespace game {

EF_REGISTER_COMPONENT(GoingToPositionState)

void GoingToPositionState::Reflect(ef::TypeBuilder<GoingToPositionState>& t) {
    t.Field("_movementController", &GoingToPositionState::_movementController).Field("_runMode", &GoingToPositionState::_runMode);
}

void GoingToPositionState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    if (AIMovementController* legs = _movementController.Get()) legs->MoveTo(info.LastDetectedPosition(), _runMode);
}

AIState* GoingToPositionState::GetNextState(bool targetVisibility) {
    if (targetVisibility) return NextAggressiveState();
    AIMovementController* legs = _movementController.Get();
    return legs && legs->HasDestination() ? this : NextCalmState();
}

// Compares squared lengths, which saves a square root: at a full speed of 5 the limit is 1, so a
// velocity of (0.6, 0, 0.6), squared 0.72, counts as crawling. The controller is used unchecked,
// so callers test it for null first.
bool GoingToPositionState::Crawling() const {
    const AIMovementController* legs = _movementController.Get();
    const float slow = legs->MaxSpeed() / 5;
    const ef::Vector3 v = legs->Velocity();
    return glm::dot(v, v) < slow * slow;
}

void GoingToPositionState::ProcessingTick(bool) {
    AIMovementController* legs = _movementController.Get();
    // A running count is left alone; restarting it on each tick would keep it from reaching
    // BlockedDuration.
    if (!legs || _blockChecking.IsProcessing() || !legs->HasPath()) return;
    if (Crawling()) _blockChecking.Start();
}

ef::Routine GoingToPositionState::BlockChecking() {
    float passedTime = 0;
    while (true) {
        co_await ef::NextFrame{};
        passedTime += ef::Time::DeltaTime();
        AIMovementController* legs = _movementController.Get();
        // One frame at normal speed ends the count, so the next crawl starts again from zero.
        if (!legs || !legs->HasPath() || !Crawling()) co_return;
        if (passedTime >= BlockedDuration) {
            legs->ResetPath();
            co_return;
        }
    }
}

void GoingToPositionState::ExitState() {
    _blockChecking.Stop();
    if (AIMovementController* legs = _movementController.Get()) legs->ResetPath();
}

}  // namespace game
