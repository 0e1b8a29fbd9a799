/*
 * Lets two countdowns choose the successor: time in sight leads to the aggressive state, time out
 * of sight to the calm one. GetNextState drives them from the visibility it is given and turns the
 * head after a visible target. EnterState clears them for a new visit, and ExitState stops them
 * and returns the head to rest.
 */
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

void LookingAtSuspiciousPointState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    _countdowns.Reset();
}

AIState* LookingAtSuspiciousPointState::GetNextState(bool targetVisibility) {
    // A decision already made is returned before visibility is looked at, so a late change of
    // sight cannot alter it.
    if (_countdowns.Decided()) return _countdowns.Decision();
    if (targetVisibility) {
        // Repeated on each call with the target in view, because the target's position may have
        // changed since the last one.
        if (IFieldOfViewRotator* rotator = Rotator(); rotator && _targetPositionInfo.Target())
            rotator->TrackPosition(_targetPositionInfo.CurrentPosition(), _trackingSpeed);
        // Left alone while it runs, so repeated sightings do not begin the count afresh.
        if (!_countdowns.SightTimerRunning()) _countdowns.Seen(_durationToNextAggro, NextAggressiveState());
    } else if (!_countdowns.LossTimerRunning()) {
        _countdowns.Unseen(_durationToNextCalm, NextCalmState());
    }
    return _countdowns.Decision();
}

void LookingAtSuspiciousPointState::ExitState() {
    _countdowns.Stop();
    if (IFieldOfViewRotator* rotator = Rotator()) rotator->RotateToDefault();
}

}  // namespace game
