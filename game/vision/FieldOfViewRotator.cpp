/*
 * Turns the cone node with per-frame routines and carries its local yaw over to the head bone. The
 * public calls stop rival turns and then start a routine. After writing the cone's rotation, a
 * routine calls UpdateOffset, which stores the yaw in _currentOffset, and LateUpdate adds that
 * offset to the bone's pose. The node references are fetched again after a wait, because the node
 * may be gone by the next frame, and the routine then ends.
 */
#include "game/vision/FieldOfViewRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Easing.h"
#include "game/vision/RotationTool.h"

namespace game {

EF_REGISTER_COMPONENT(FieldOfViewRotator)

void FieldOfViewRotator::Reflect(ef::TypeBuilder<FieldOfViewRotator>& t) {
    t.Field("_fov", &FieldOfViewRotator::_fov)
        .Field("_bone", &FieldOfViewRotator::_bone)
        .Method("RotateToDefault", &FieldOfViewRotator::RotateToDefault)
        .Method("StopRotating", &FieldOfViewRotator::StopRotating);
}

void FieldOfViewRotator::Awake() {
    if (ef::Transform* bone = _bone.Get()) _currentHeadAngles = bone->GetLocalEulerAngles();
}

void FieldOfViewRotator::RotateByAngle(float finalAngle, float duration, ef::Ease curve) {
    _rotationToDefault.Stop();
    _rotationInDirection.Stop();
    _rotationByAngle.Start(finalAngle, duration, curve);
}

void FieldOfViewRotator::RotateInDirection(ef::Vector3 finalDirection, float duration, ef::Ease curve) {
    _rotationToDefault.Stop();
    _rotationByAngle.Stop();
    _rotationInDirection.Start(finalDirection, duration, curve);
}

// Stores the goal as a world rotation, pitch included, and starts the routine only when it is
// idle. Calling this every frame therefore moves the goal of the running routine instead of
// restarting it.
void FieldOfViewRotator::TrackPosition(ef::Vector3 position, float speed) {
    ef::Transform* fov = _fov.Get();
    if (!fov) return;
    _trackingRotation = ef::Math::LookRotation(ef::Math::Normalized(position - fov->GetPosition()));
    _trackingSpeed = speed;
    if (!_tracking.IsProcessing()) _tracking.Start();
}

void FieldOfViewRotator::RotateToDefault() {
    _tracking.Stop();
    _rotationInDirection.Stop();
    _rotationByAngle.Stop();
    _rotationToDefault.Start();
}

// A return to default that is under way is left running, so IsRotating() can still be true
// afterwards.
void FieldOfViewRotator::StopRotating() {
    _rotationInDirection.Stop();
    _rotationByAngle.Stop();
    _tracking.Stop();
}

bool FieldOfViewRotator::IsRotating() const {
    return _rotationByAngle.IsProcessing() || _rotationInDirection.IsProcessing() || _tracking.IsProcessing() ||
           _rotationToDefault.IsProcessing();
}

// World yaw of the node this component sits on, not of the cone, which may be turned away from it.
float FieldOfViewRotator::NodeYaw() const { return GetTransform()->GetEulerAngles().y; }

// The sum relies on the animation writing the bone's pose anew each frame. With an animated yaw of
// 10 and an offset of 30 the head stands at 40; without a fresh pose the next frame would start
// from 40 and reach 70.
void FieldOfViewRotator::LateUpdate() {
    ef::Transform* bone = _bone.Get();
    if (!bone) return;
    _currentHeadAngles = bone->GetLocalEulerAngles();
    bone->SetLocalEulerAngles(_currentHeadAngles + _currentOffset);
}

// Takes the yaw relative to the cone's parent, although most turns are made in world space. Pitch
// and roll of the offset stay 0, and the last yaw is kept when the cone is gone.
void FieldOfViewRotator::UpdateOffset() {
    if (ef::Transform* fov = _fov.Get()) _currentOffset.y = fov->GetLocalEulerAngles().y;
}

ef::Routine FieldOfViewRotator::RotatingToAngle(float finalAngle, float duration, ef::Ease curve) {
    ef::Transform* fov = _fov.Get();
    if (!fov) co_return;
    const ef::Quaternion start = fov->GetRotation();
    const ef::Vector3 euler = fov->GetEulerAngles();
    // Pitch and roll are kept from the start, so the goal differs in yaw alone.
    const ef::Quaternion goal = ef::Math::Euler(euler.x, finalAngle, euler.z);
    float elapsed = 0;
    float r = 0;
    do {
        elapsed += ef::Time::DeltaTime();
        // A duration of 0 or less counts as finished, so the goal is reached in the first pass.
        r = duration > 0 ? elapsed / duration : 1.0f;
        if (!(fov = _fov.Get())) co_return;
        fov->SetRotation(RotationTool::NormalizedLerp(start, goal, ef::Easing::Evaluate(curve, std::min(r, 1.0f))));
        UpdateOffset();
        co_await ef::NextFrame{};
    } while (r < 1);
    if (!(fov = _fov.Get())) co_return;
    // Lands exactly on the goal, whatever the curve gave at its end.
    fov->SetRotation(goal);
    UpdateOffset();
}

ef::Routine FieldOfViewRotator::RotatingInDirection(ef::Vector3 finalDirection, float duration, ef::Ease curve) {
    ef::Transform* fov = _fov.Get();
    if (!fov) co_return;
    const ef::Vector3 start = fov->Forward();
    float elapsed = 0;
    float r = 0;
    do {
        elapsed += ef::Time::DeltaTime();
        r = duration > 0 ? elapsed / duration : 1.0f;
        if (!(fov = _fov.Get())) co_return;
        // Curves that overshoot are cut to 0…1, so the blend stays between the two directions.
        const float blend = ef::Math::Clamp01(ef::Easing::Evaluate(curve, std::min(r, 1.0f)));
        const ef::Vector3 forward = start + (finalDirection - start) * blend;
        // Half-way between opposite directions there is no forward axis: keep the last one.
        if (glm::dot(forward, forward) > 1e-8f) fov->SetForward(forward);
        UpdateOffset();
        co_await ef::NextFrame{};
    } while (r < 1);
    if (!(fov = _fov.Get())) co_return;
    // A final direction of almost no length gives no axis, so the last forward stays.
    if (glm::dot(finalDirection, finalDirection) > 1e-8f) fov->SetForward(finalDirection);
    UpdateOffset();
}

ef::Routine FieldOfViewRotator::Tracking() {
    for (;;) {
        ef::Transform* fov = _fov.Get();
        if (!fov) co_return;
        const ef::Quaternion current = fov->GetRotation();
        if (RotationTool::SameRotation(current, _trackingRotation) ||
            RotationTool::AngleBetween(current, _trackingRotation) <= TrackingTolerance)
            co_return;
        // Closes a share of what is left: at 0.02 s per frame and speed 5 that is about a tenth,
        // so 90° shrinks to roughly 81°, then 73°.
        fov->SetRotation(RotationTool::NormalizedLerp(current, _trackingRotation, ef::Time::DeltaTime() * _trackingSpeed));
        UpdateOffset();
        co_await ef::NextFrame{};
    }
}

ef::Routine FieldOfViewRotator::RotatingToDefault() {
    ef::Transform* fov = _fov.Get();
    if (!fov) co_return;
    const ef::Quaternion start = fov->GetLocalRotation();
    const ef::Quaternion rest(1, 0, 0, 0);
    float step = 0;
    for (;;) {
        // Tested before stepping, so the exact rest pose is written one frame after the blend
        // reaches 1: at 0.05 s per frame, four blends and then this.
        if (step >= 1) {
            if ((fov = _fov.Get())) fov->SetLocalRotation(rest);
            UpdateOffset();
            co_return;
        }
        step += ef::Time::DeltaTime() / DefaultReturnDuration;
        if (!(fov = _fov.Get())) co_return;
        fov->SetLocalRotation(RotationTool::NormalizedLerp(start, rest, step));
        UpdateOffset();
        co_await ef::NextFrame{};
    }
}

}  // namespace game
