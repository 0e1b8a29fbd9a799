/*
 * Follows a sighted octopus with the camera's head while two countdowns decide where the state
 * leads: time seen counts towards the aggressive successor, time unseen towards the calm one.
 * Separately, ProcessingTick sends guards at intervals, to the octopus while it is visible and to
 * the nearest post group otherwise. Both paths read the record stored by EnterState. ExitState
 * ends the countdowns and the tracking, leaving the head to the next state.
 */
#include "game/vision/VideocameraTrackingState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/vision/VideocameraRotator.h"
#include "game/vision/VideocameraSecurityHandler.h"

namespace game {

EF_REGISTER_COMPONENT(VideocameraTrackingState)

void VideocameraTrackingState::Reflect(ef::TypeBuilder<VideocameraTrackingState>& t) {
    t.Field("_rotator", &VideocameraTrackingState::_rotator)
        .Field("_trackingSpeed", &VideocameraTrackingState::_trackingSpeed)
        .Field("_durationToNextAggro", &VideocameraTrackingState::_durationToNextAggro)
        .Field("_durationToNextCalm", &VideocameraTrackingState::_durationToNextCalm)
        .Field("_sendSecurityWhenSee", &VideocameraTrackingState::_sendSecurityWhenSee)
        .Field("_securityHandler", &VideocameraTrackingState::_securityHandler)
        .Field("_securityUpdateFrequency", &VideocameraTrackingState::_securityUpdateFrequency);
}

void VideocameraTrackingState::Start() {
    const std::string where = "VideocameraTrackingState on '" + GetGameObject()->GetName() + "': ";
    if (!_rotator) ef::Log::Error(where + "_rotator names no camera head; the camera does not follow the octopus");
    if (_sendSecurityWhenSee && !_securityHandler)
        ef::Log::Error(where + "_securityHandler names no handler; the camera sends no guards");
}

void VideocameraTrackingState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    // GetNextState returns a made decision before anything else, so one left from an earlier visit
    // would end this visit at once.
    _countdowns.Reset();
}

AIState* VideocameraTrackingState::GetNextState(bool targetVisibility) {
    // Once made, a decision stands: later changes of visibility neither alter it nor move the
    // head's goal.
    if (_countdowns.Decided()) return _countdowns.Decision();
    if (targetVisibility) {
        // The goal is refreshed on each visible call. Without a head or target only the turning is
        // skipped; the countdown below still runs.
        if (VideocameraRotator* rotator = _rotator.Get(); rotator && _targetPositionInfo.Target())
            rotator->TrackPosition(_targetPositionInfo.CurrentPosition(), _trackingSpeed);
        _countdowns.Seen(_durationToNextAggro, _nextAggressiveState.Get());
    } else {
        // Tracking is not stopped here, so the head finishes turning to where the octopus was last
        // seen.
        _countdowns.Unseen(_durationToNextCalm, _nextCalmState.Get());
    }
    return _countdowns.Decision();
}

void VideocameraTrackingState::ProcessingTick(bool targetIsVisible) {
    if (!_sendSecurityWhenSee) return;
    // The field is an interval in seconds, and the comparison is strict. With 1 and ticks of 0.25
    // s, five ticks bring the timer to 1.25 and the sixth dispatches. EnterState leaves the timer
    // alone, so time gathered in one visit counts in the next.
    if (_timer > _securityUpdateFrequency) {
        Dispatch(targetIsVisible);
        _timer = 0;
    } else {
        _timer += ef::Time::DeltaTime();
    }
}

void VideocameraTrackingState::Dispatch(bool targetIsVisible) {
    VideocameraSecurityHandler* handler = _securityHandler.Get();
    // Even the search for a post group needs a target, because it measures from the octopus's
    // position.
    if (!handler || !_targetPositionInfo.Target()) return;
    if (targetIsVisible) {
        handler->SendSecurityToTarget(_targetPositionInfo);
    } else {
        handler->FindClosestGroup(_targetPositionInfo);
        handler->SendSecurityToClosestGroup();
    }
}

void VideocameraTrackingState::ExitState() {
    _countdowns.Stop();
    if (VideocameraRotator* rotator = _rotator.Get()) rotator->StopTracking();
}

}  // namespace game
