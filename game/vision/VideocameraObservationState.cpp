/*
 * Runs a camera's sweep as one endless routine and its minimum stay as a second, timer-only
 * routine. EnterState starts them, GetNextState polls the timer and the sighting, and ExitState
 * stops both so that the head is free for the next state. The sweep side is not stored here: the
 * rotator holds it and flips it after each completed turn, which is what makes the goals
 * alternate.
 */
#include "game/vision/VideocameraObservationState.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/vision/VideocameraRotator.h"

namespace game {

EF_REGISTER_COMPONENT(VideocameraObservationState)

void VideocameraObservationState::Reflect(ef::TypeBuilder<VideocameraObservationState>& t) {
    t.Field("_rotator", &VideocameraObservationState::_rotator)
        .Field("_rotationCurve", &VideocameraObservationState::_rotationCurve)
        .Field("_rotationDurationPerDegree", &VideocameraObservationState::_rotationDurationPerDegree)
        .Field("_delayBetweenRotations", &VideocameraObservationState::_delayBetweenRotations)
        .Field("_calmingDuration", &VideocameraObservationState::_calmingDuration);
}

void VideocameraObservationState::EnterState(const TargetPositionInfo& info) {
    _targetPositionInfo = info;
    _observating.Start();
    // Without a calm successor there is nothing to wait for, and GetNextState stays here until a
    // sighting.
    if (_nextCalmState) _countdown.Start();
}

AIState* VideocameraObservationState::GetNextState(bool targetVisibility) {
    // Tested before the countdown, so a sighting cuts the minimum stay short.
    if (targetVisibility) return NextAggressiveState();
    if (!_nextCalmState || _countdown.IsProcessing()) return this;
    return _nextCalmState.Get();
}

void VideocameraObservationState::ExitState() {
    _observating.Stop();
    _countdown.Stop();
    StopAllCoroutines();
}

ef::Routine VideocameraObservationState::Countdown() { co_await ef::WaitForSeconds(_calmingDuration); }

float VideocameraObservationState::FirstSweepDuration(float a, bool toRight) const {
    const float r = _rotator ? _rotator->AngleClamp() : 0;
    float b;
    // Yaws above 180 lie left of the mount, 350 being 10 degrees left. With a clamp of 80, going
    // right from there covers 360 - 350 + 80 = 90 degrees, and going left |80 - 10| = 70.
    if (a > 180) b = toRight ? std::fabs(360 - a + r) : std::fabs(r - (360 - a));
    else b = toRight ? std::fabs(r - a) : std::fabs(a + r);
    // The constant keeps the duration above zero when the head already stands at its clamp. At
    // 0.015 s per degree, 90 degrees take 1.36 s.
    return 0.01f + b * _rotationDurationPerDegree;
}

ef::Routine VideocameraObservationState::Observating() {
    VideocameraRotator* rotator = _rotator.Get();
    if (!rotator) {
        if (!_reportedNoRotator)
            ef::Log::Error("VideocameraObservationState on '" + GetGameObject()->GetName() +
                           "': _rotator names no camera head; the camera does not sweep");
        _reportedNoRotator = true;
        co_return;
    }
    // The rotator belongs to the same camera, so it outlives this routine.
    const float r = rotator->AngleClamp();
    // Evaluated anew for every sweep, because RotatingToAngle flips the direction as it ends.
    auto goal = [&] { return rotator->CurrentRotationDirection() == RotationDirection::ToRight ? r : -r; };
    const bool toRight = rotator->CurrentRotationDirection() == RotationDirection::ToRight;
    co_await rotator->RotatingToAngle(goal(), FirstSweepDuration(rotator->VideocameraLocalAngles().y, toRight),
                                      _rotationCurve);
    co_await ef::WaitForSeconds(_delayBetweenRotations);
    // From the second sweep on, the head crosses the whole range: with a clamp of 80, 160 × 0.015
    // = 2.4 s.
    const float sweep = 2 * r * _rotationDurationPerDegree;
    for (;;) {
        co_await rotator->RotatingToAngle(goal(), sweep, _rotationCurve);
        co_await ef::WaitForSeconds(_delayBetweenRotations);
    }
}

}  // namespace game
