#include "game/ai/LookingAtSuspiciousPointState.h"

#include "game/ai/IFieldOfViewRotator.h"

namespace game {

EF_REGISTER_COMPONENT(LookingAtSuspiciousPointState)

void LookingAtSuspiciousPointState::Reflect(ef::TypeBuilder<LookingAtSuspiciousPointState>& t) {
    t.Field("_rotator", &LookingAtSuspiciousPointState::_rotator)
        .Field("_trackingSpeed", &LookingAtSuspiciousPointState::_trackingSpeed)
        .Field("_durationToNextAggro", &LookingAtSuspiciousPointState::_durationToNextAggro)
        .Field("_durationToNextCalm", &LookingAtSuspiciousPointState::_durationToNextCalm);
}

IFieldOfViewRotator* LookingAtSuspiciousPointState::Rotator() const {
    return dynamic_cast<IFieldOfViewRotator*>(_rotator.Get());
}

ef::Routine LookingAtSuspiciousPointState::Countdown(float duration, AIState* next) {
    co_await ef::WaitForSeconds(duration);
    _nextState = next;
}

void LookingAtSuspiciousPointState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    _nextState = this;
}

AIState* LookingAtSuspiciousPointState::GetNextState(bool targetVisibility) {
    if (_nextState != this) return _nextState;
    if (targetVisibility) {
        if (IFieldOfViewRotator* rotator = Rotator(); rotator && _targetPositionInfo.Target())
            rotator->TrackPosition(_targetPositionInfo.CurrentPosition(), _trackingSpeed);
        if (!_countdownToAggroState.IsProcessing()) {
            _countdownToCalmState.Stop();
            _countdownToAggroState.Start(_durationToNextAggro, NextAggressiveState());
        }
    } else if (!_countdownToCalmState.IsProcessing()) {
        _countdownToAggroState.Stop();
        _countdownToCalmState.Start(_durationToNextCalm, NextCalmState());
    }
    return _nextState;
}

void LookingAtSuspiciousPointState::ExitState() {
    _countdownToAggroState.Stop();
    _countdownToCalmState.Stop();
    if (IFieldOfViewRotator* rotator = Rotator()) rotator->RotateToDefault();
}

}  // namespace game
