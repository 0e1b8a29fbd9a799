/*
 * Turns one head in two ways. A sweep blends the local rotation frame by frame from a fixed start
 * to a fixed goal, while tracking steps the world rotation towards a stored goal on physics steps
 * and clamps the local yaw after each. Both write the same transform, so the state that starts one
 * stops it in its ExitState. The head is looked up again after every wait, since it may be gone by
 * then.
 */
#include "game/vision/VideocameraRotator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Easing.h"
#include "game/vision/RotationTool.h"

namespace game {

EF_REGISTER_COMPONENT(VideocameraRotator)

void VideocameraRotator::Reflect(ef::TypeBuilder<VideocameraRotator>& t) {
    t.Field("_videocamera", &VideocameraRotator::_videocamera)
        .Field("_angleClamp", &VideocameraRotator::_angleClamp)
        .Field("_currentRotationDirection", &VideocameraRotator::_currentRotationDirection)
        .Method("StopTracking", &VideocameraRotator::StopTracking);
}

void VideocameraRotator::Start() {
    if (!_videocamera)
        ef::Log::Error("VideocameraRotator on '" + GetGameObject()->GetName() +
                       "': _videocamera names no head; the camera does not turn");
    // Written as a negated range so that NaN, which fails both comparisons, is replaced too.
    if (!(_angleClamp >= 0 && _angleClamp <= 180)) {
        ef::Log::Error("VideocameraRotator on '" + GetGameObject()->GetName() + "': _angleClamp must lie between 0 and " +
                       "180 degrees, not " + std::to_string(_angleClamp) + "; using 80");
        _angleClamp = 80;
    }
}

ef::Vector3 VideocameraRotator::VideocameraLocalAngles() const {
    const ef::Transform* head = _videocamera.Get();
    return head ? head->GetLocalEulerAngles() : ef::Vector3(0);
}

void VideocameraRotator::TrackPosition(ef::Vector3 position, float speed) {
    ef::Transform* head = _videocamera.Get();
    if (!head) return;
    const ef::Vector3 d = ef::Math::Normalized(position - head->GetPosition());
    // The vertical part comes from the head's own forward direction, so the point's height does
    // not become the aim's tilt.
    _trackingRotation = ef::Math::LookRotation({d.x, head->Forward().y, d.z}, ef::Vec3::Up);
    _trackingSpeed = speed;
    // A running routine reads the goal and speed afresh on each step, so it needs no restart. The
    // goal is fixed at the time of the call: following a moving point takes repeated calls.
    if (!_tracking.IsProcessing()) _tracking.Start();
}

void VideocameraRotator::StopTracking() { _tracking.Stop(); }

ef::Routine VideocameraRotator::Tracking() {
    for (;;) {
        ef::Transform* head = _videocamera.Get();
        if (!head) co_return;
        const ef::Quaternion current = head->GetRotation();
        // Tested before the wait, so a head already on its goal ends the routine without a physics
        // step. A goal beyond the clamp is not reached, and the routine then runs on until it is
        // stopped or given a nearer goal.
        if (RotationTool::SameRotation(current, _trackingRotation) ||
            RotationTool::AngleBetween(current, _trackingRotation) <= TrackingTolerance)
            co_return;
        co_await ef::WaitForFixedUpdate{};
        if (!(head = _videocamera.Get())) co_return;
        head->SetRotation(ef::Math::RotateTowards(head->GetRotation(), _trackingRotation, _trackingSpeed));
        ClampYaw(*head);
    }
}

void VideocameraRotator::ClampYaw(ef::Transform& head) const {
    ef::Vector3 angles = head.GetLocalEulerAngles();
    // Yaw is in [0, 360), so the left limit is 360 minus the clamp. With a clamp of 80, a yaw of
    // 100 becomes 80 and a yaw of 250 becomes 280, which is 80 degrees left.
    if (angles.y < 180 && angles.y > _angleClamp) angles.y = _angleClamp;
    else if (angles.y > 180 && angles.y < 360 - _angleClamp) angles.y = 360 - _angleClamp;
    else return;
    head.SetLocalEulerAngles(angles);
}

ef::Routine VideocameraRotator::RotatingToAngle(float finalLocalAngle, float duration, ef::Ease curve) {
    // Set from the goal's sign so that the flip at the end starts from the side really turned to;
    // a goal of 0 counts as left.
    _currentRotationDirection = finalLocalAngle > 0 ? RotationDirection::ToRight : RotationDirection::ToLeft;
    ef::Transform* head = _videocamera.Get();
    if (!head) co_return;
    // Each frame blends from this one start, not from the last pose, so the curve is not applied
    // on top of itself.
    const ef::Quaternion start = head->GetLocalRotation();
    const ef::Quaternion goal = ef::Math::Euler(0, finalLocalAngle, 0);
    float elapsed = 0, r = 0;
    do {
        elapsed += ef::Time::DeltaTime();
        // A duration of zero or less finishes in a single pass of the loop.
        r = duration > 0 ? elapsed / duration : 1.0f;
        if (!(head = _videocamera.Get())) co_return;
        head->SetLocalRotation(RotationTool::NormalizedLerp(start, goal, ef::Easing::Evaluate(curve, std::min(r, 1.0f))));
        co_await ef::NextFrame{};
    } while (r < 1);
    if (!(head = _videocamera.Get())) co_return;
    head->SetLocalRotation(goal);
    // Reached only by a completed sweep: one stopped midway leaves the direction alone, and the
    // next sweep heads for the same side.
    _currentRotationDirection =
        _currentRotationDirection == RotationDirection::ToLeft ? RotationDirection::ToRight : RotationDirection::ToLeft;
}

}  // namespace game
