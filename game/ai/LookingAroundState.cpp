/*
 * Runs the whole look-around as one routine, and that routine doubles as the state's timer:
 * GetNextState stays here while it runs and picks the calm successor once it is over. Sight of the
 * octopus overrides this at once. ExitState stops the routine and sends the head back to rest.
 */
#include "game/ai/LookingAroundState.h"

#include "engine/core/Log.h"
#include "game/ai/IFieldOfViewRotator.h"
#include "game/ai/PatrollingState.h"

namespace game {

EF_REGISTER_COMPONENT(LookingAroundState)

void LookingAroundState::Reflect(ef::TypeBuilder<LookingAroundState>& t) {
    t.Field("_FOVRotator", &LookingAroundState::_FOVRotator)
        .Field("_rotationSpeedCurve", &LookingAroundState::_rotationSpeedCurve)
        .Field("_rotationAngle", &LookingAroundState::_rotationAngle)
        .Field("_rotationDurationPerDegree", &LookingAroundState::_rotationDurationPerDegree)
        .Field("_delayBetweenRotations", &LookingAroundState::_delayBetweenRotations)
        .Field("_firstLookDirection", &LookingAroundState::_firstLookDirection)
        .Field("_patrollingState", &LookingAroundState::_patrollingState);
}

// Gives null both when the reference is unset and when the component does not implement the
// interface, so callers test the result.
IFieldOfViewRotator* LookingAroundState::Rotator() const { return dynamic_cast<IFieldOfViewRotator*>(_FOVRotator.Get()); }

void LookingAroundState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    _lookingAround.Start();
}

ef::Routine LookingAroundState::LookingAround() {
    IFieldOfViewRotator* rotator = Rotator();
    // Ending here leaves no routine running, so GetNextState moves on to the calm successor and
    // the guard does not get stuck.
    if (!rotator) {
        ef::Log::Error("LookingAroundState on '" + GetGameObject()->GetName() + "': _FOVRotator is not set; the guard does not look around");
        co_return;
    }
    // Read once, so all three turns are measured from the same heading.
    const float origin = rotator->NodeYaw();
    // With the defaults this is 80 * 0.015 = 1.2 s. The turns take 1.2, 2.4 and 1.2 s, and three
    // 0.2 s pauses bring the total to 5.4 s.
    const float one = _rotationAngle * _rotationDurationPerDegree;
    // Each turn runs to its end before the pause; the rotator belongs to the same guard,
    // so it outlives this routine.
    co_await rotator->RotatingToAngle(origin + _rotationAngle, one, _rotationSpeedCurve);
    co_await ef::WaitForSeconds(_delayBetweenRotations);
    // Crosses from one side to the other, twice the angle, so it gets twice the time to keep the
    // same average speed.
    co_await rotator->RotatingToAngle(origin - _rotationAngle, 2 * one, _rotationSpeedCurve);
    co_await ef::WaitForSeconds(_delayBetweenRotations);
    co_await rotator->RotatingToAngle(origin, one, _rotationSpeedCurve);
    co_await ef::WaitForSeconds(_delayBetweenRotations);
}

AIState* LookingAroundState::GetNextState(bool targetVisibility) {
    if (targetVisibility) {
        if (PatrollingState* patrol = _patrollingState.Get()) patrol->ResetCurrentWaypoint();
        return NextAggressiveState();
    }
    return _lookingAround.IsProcessing() ? this : NextCalmState();
}

void LookingAroundState::ExitState() {
    // Stopped before the head is sent home, so the routine cannot ask for another turn afterwards.
    _lookingAround.Stop();
    StopAllCoroutines();
    if (IFieldOfViewRotator* rotator = Rotator()) rotator->RotateToDefault();
}

}  // namespace game
