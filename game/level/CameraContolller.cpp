/*
 * Moves a camera rig after a target and poses the camera inside it. FixedUpdate pulls the rig
 * toward the target, held in limits that ClampRoutine shifts toward the area given to SetClamArea.
 * SetState poses the camera through PoseAt, while MovaCameraAt hands it to two coroutines. Level
 * events switch to the play and finish views. Entering the Free state stops this component's
 * coroutines, the limit glide included, so new ones must be started after it.
 */
#include "game/level/CameraContolller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/framework/WaitForLateUpdate.h"
#include "game/game_controller/LevelController.h"
#include "game/level/CameraArea.h"
#include "game/level/IVisualObstacleHandler.h"

namespace game {

EF_REGISTER_COMPONENT(CameraContolller)

namespace {

// Set in Awake and cleared in OnDestroy, so callers of Instance() must expect null outside that
// span.
CameraContolller* g_cameraContolller = nullptr;

/// Normalised linear interpolation along the shorter way round.
ef::Quaternion Nlerp(ef::Quaternion from, ef::Quaternion to, float t) {
    // A quaternion and its negation are the same rotation; a negative dot means the other sign is
    // nearer, and without the flip the blend would turn the long way round.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

/// The angle between two rotations in degrees, with the engine's equality test first.
bool SameRotation(const ef::Quaternion& a, const ef::Quaternion& b) {
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-6f) return true;
    // The dot is the cosine of half the angle, hence the doubling: 0.7071 gives 0.7854 rad and so
    // 90 degrees. The absolute value treats q and -q as equal, and min keeps a dot rounded above 1
    // from making acos return NaN.
    float degrees = 2.0f * std::acos(std::min(std::fabs(d), 1.0f)) * 57.29578f;
    return degrees <= 0.1f;
}

}  // namespace

void CameraContolller::Reflect(ef::TypeBuilder<CameraContolller>& t) {
    t.Field("IsClamped", &CameraContolller::IsClamped)
        .Field("_target", &CameraContolller::_target)
        .Field("_defaultPoint", &CameraContolller::_defaultPoint)
        .Field("_finishPoint", &CameraContolller::_finishPoint)
        .Field("_mainMenuPoint", &CameraContolller::_mainMenuPoint)
        .Field("_camera", &CameraContolller::_camera)
        .Field("_visualObstacleHandler", &CameraContolller::_visualObstacleHandler)
        .Field("_speed", &CameraContolller::_speed)
        .Field("_clampSpeed", &CameraContolller::_clampSpeed)
        .Field("_changeStateSpeed", &CameraContolller::_changeStateSpeed)
        .Field("_changeRotateSpeed", &CameraContolller::_changeRotateSpeed)
        .Field("_fOVDuration", &CameraContolller::_fOVDuration)
        .Field("_mainMenuFOV", &CameraContolller::_mainMenuFOV)
        .Field("_defaultFOV", &CameraContolller::_defaultFOV)
        .Field("_fixed", &CameraContolller::_fixed)
        .Field("_positionDuration", &CameraContolller::_positionDuration)
        .Field("_rotationDuration", &CameraContolller::_rotationDuration);
}

CameraContolller* CameraContolller::Instance() { return g_cameraContolller; }

void CameraContolller::Awake() {
    g_cameraContolller = this;
    if (_camera) _camera->SetFieldOfView(_mainMenuFOV);
}

void CameraContolller::OnDestroy() {
    Subscribe(false);
    // A newer camera may have registered itself in its Awake already, so only this one's own
    // registration is cleared.
    if (g_cameraContolller == this) g_cameraContolller = nullptr;
}

void CameraContolller::Subscribe(bool subscribe) {
    LevelController* level = LevelController::Instance();
    // Repeated calls do nothing, so a handler is not added twice. Without a level the flag keeps
    // its value, so a later call can still subscribe.
    if (!level || subscribe == _subscribed) return;
    if (subscribe) {
        level->LevelFinish().Subscribe({this, &CameraContolller::OnLevelFinish});
        level->GameViewShown().Subscribe({this, &CameraContolller::OnGameView});
    } else {
        level->LevelFinish().Unsubscribe({this, &CameraContolller::OnLevelFinish});
        level->GameViewShown().Unsubscribe({this, &CameraContolller::OnGameView});
    }
    _subscribed = subscribe;
}

void CameraContolller::Start() { StartCoroutine(StartRoutine()); }

ef::Routine CameraContolller::StartRoutine() {
    Subscribe(true);
    // The camera takes the menu pose at once and is enabled only at the end of the frame, after
    // the pose is in place.
    PoseAt(_mainMenuPoint.Get(), true);
    co_await ef::WaitForEndOfFrame();
    if (_camera) _camera->SetEnabled(true);
}

void CameraContolller::SetFollow(ef::Transform* followTransform, bool emmidiete) {
    _target = ef::Ref<ef::Transform>(followTransform);
    // The field holds a plain Behaviour, so the interface is found by a cast; an unset field or
    // another type gives null and is skipped.
    if (auto* handler = dynamic_cast<IVisualObstacleHandler*>(_visualObstacleHandler.Get()))
        handler->SetTarget(followTransform);
    if (_camera) _camera->SetEnabled(true);
    // This jump ignores the limits; UpdateClampEmmidiete is the one that applies them.
    if (emmidiete && followTransform) GetTransform()->SetPosition(followTransform->GetPosition());
}

ef::Vector3 CameraContolller::Clamped(ef::Vector3 p) const {
    // std::clamp needs its low bound not above its high one. Raising the maximum to the minimum
    // keeps that true while the limits cross: with 5 and 3 both become 5, and x is 5. Height
    // passes through unchanged.
    return {std::clamp(p.x, _clampedXPositionMin, std::max(_clampedXPositionMin, _clampedXPositionMax)), p.y,
            std::clamp(p.z, _clampedZPositionMin, std::max(_clampedZPositionMin, _clampedZPositionMax))};
}

void CameraContolller::UpdateClampEmmidiete() {
    if (_target) GetTransform()->SetPosition(Clamped(_target->GetPosition()));
}

void CameraContolller::MoveAtFollow() {
    if (_target) GetTransform()->SetPosition(_target->GetPosition());
}

void CameraContolller::FixedUpdate() {
    if (!_fixed || !_target || _isStopped) return;
    ef::Vector3 target = _target->GetPosition();
    ef::Vector3 goal = IsClamped ? Clamped(target) : target;
    // The share of the gap closed in this step: at rate 5 and a step of 0.02 s it is 0.1, so a gap
    // of 10 shrinks to 9. The cap at 1 keeps a long step from overshooting the goal.
    float t = std::clamp(_speed * ef::Time::FixedDeltaTime(), 0.0f, 1.0f);
    ef::Vector3 p = GetTransform()->GetPosition();
    GetTransform()->SetPosition(p + (goal - p) * t);
}

void CameraContolller::LateUpdate() {
    // Once the rig and the camera have moved for the frame: what the player sees of the
    // target while playing.
    if (_state != CameraState::Default || !_target || !_camera) return;
    _playFraming.Add(_camera->WorldToViewportPoint(_target->GetPosition()));
}

ef::Vector4 CameraContolller::Limits() const {
    return {_clampedXPositionMin, _clampedXPositionMax, _clampedZPositionMin, _clampedZPositionMax};
}

void CameraContolller::SetClamArea(CameraArea* cameraArea) {
    _area = ef::Ref<CameraArea>(cameraArea);
    // Only one glide may run, or the limits would move twice a frame.
    if (_clampCoroutine) StopCoroutine(_clampCoroutine);
    _clampCoroutine = StartCoroutine(ClampRoutine());
}

// At the end of every frame the four limits close in on the area's by a share of the gap,
// so a new room's limits arrive smoothly and a second area restarts from where they are.
ef::Routine CameraContolller::ClampRoutine() {
    while (true) {
        co_await ef::WaitForEndOfFrame();
        CameraArea* area = _area.Get();
        // The loop does not end by itself: with no area, or while IsClamped is false, it idles and
        // the limits stay where they are.
        if (!area || !IsClamped) continue;
        // At rate 2 and a frame of 0.02 s the share is 0.04, so a limit at -100 heading for 0
        // moves to -96.
        float t = _clampSpeed * ef::Time::DeltaTime();
        _clampedXPositionMin = ef::Math::Lerp(_clampedXPositionMin, area->ClampXMin, t);
        _clampedXPositionMax = ef::Math::Lerp(_clampedXPositionMax, area->ClampXMax, t);
        _clampedZPositionMin = ef::Math::Lerp(_clampedZPositionMin, area->ClampZMin, t);
        _clampedZPositionMax = ef::Math::Lerp(_clampedZPositionMax, area->ClampZMax, t);
    }
}

void CameraContolller::PoseAt(ef::Transform* point, bool emmidiete) {
    // A missing point leaves the camera as it is, with a pose tween under way still running.
    if (!point || !_camera) return;
    ef::Transform* camera = _camera->GetTransform();
    ef::Tween::Kill(camera);  // a pose change replaces one under way
    if (emmidiete) {
        // Local values are copied, so the pose is relative to the camera's parent and moves along
        // with the rig.
        camera->SetLocalPosition(point->GetLocalPosition());
        camera->SetLocalEulerAngles(point->GetLocalEulerAngles());
        return;
    }
    ef::Tweens::LocalMove(camera, point->GetLocalPosition(), _positionDuration);
    ef::Tweens::LocalRotate(camera, point->GetLocalEulerAngles(), _rotationDuration);
}

void CameraContolller::SetState(CameraState cameraState, bool emmidiete) {
    _state = cameraState;
    switch (cameraState) {
        case CameraState::Default: PoseAt(_defaultPoint.Get(), emmidiete); break;
        case CameraState::Finish: PoseAt(_finishPoint.Get(), emmidiete); break;
        // Stops the limit glide too; the limits then hold until SetClamArea starts another.
        case CameraState::Free: StopAllCoroutines(); break;
        // The menu pose is set by StartRoutine, so nothing moves here.
        case CameraState::MainMenu: break;
    }
}

void CameraContolller::MovaCameraAt(ef::Transform* target) {
    StopAllCoroutines();
    SetState(CameraState::Free, false);
    ef::Ref<ef::Transform> ref(target);
    // Both routines must start after SetState, because entering Free stops the running coroutines
    // and would end them at once.
    StartCoroutine(PositionRoutine(ref));
    StartCoroutine(RotationRoutine(ref));
}

// The target is taken by value as a Ref because the routine outlives the call; it ends when the
// target or the camera is gone, or when they are within 0.1 of each other.
ef::Routine CameraContolller::PositionRoutine(ef::Ref<ef::Transform> target) {
    while (target && _camera) {
        ef::Transform* camera = _camera->GetTransform();
        if (glm::distance(camera->GetPosition(), target->GetPosition()) <= 0.1f) co_return;
        // At rate 3 and a frame of 0.02 s each pass closes 6% of the remaining gap, so the move
        // slows as it nears the target.
        float t = std::clamp(_changeStateSpeed * ef::Time::DeltaTime(), 0.0f, 1.0f);
        ef::Vector3 p = camera->GetLocalPosition();
        camera->SetLocalPosition(p + (target->GetLocalPosition() - p) * t);
        co_await WaitForLateUpdate();
    }
}

ef::Routine CameraContolller::RotationRoutine(ef::Ref<ef::Transform> target) {
    while (target && _camera) {
        ef::Transform* camera = _camera->GetTransform();
        // Ends within a tenth of a degree, since closing a share of the gap each frame gets ever
        // nearer without a definite last step.
        if (SameRotation(camera->GetRotation(), target->GetRotation())) co_return;
        float t = std::clamp(_changeRotateSpeed * ef::Time::DeltaTime(), 0.0f, 1.0f);
        camera->SetLocalRotation(Nlerp(camera->GetLocalRotation(), target->GetLocalRotation(), t));
        co_await WaitForLateUpdate();
    }
}

void CameraContolller::SetFieldOfView(int value) {
    if (_camera) _camera->SetFieldOfView(float(value));
}

void CameraContolller::DoFieldOfView(int value) {
    if (_camera) ef::Tweens::FieldOfView(_camera.Get(), float(value), _fOVDuration);
}

void CameraContolller::OnGameView() {
    SetState(CameraState::Default, false);
    // The cast drops any fraction, so a default of 60.5 would ease to 60.
    DoFieldOfView(int(_defaultFOV));
}

void CameraContolller::OnLevelFinish() {
    // Lets FixedUpdate follow the target beyond the limits and makes ClampRoutine idle.
    IsClamped = false;
    SetState(CameraState::Finish, false);
}

}  // namespace game
