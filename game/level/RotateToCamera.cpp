/*
 * Aims an object's forward axis along the line to the main camera, then limits the resulting
 * angles. Awake takes the camera once, so a later change of main camera is not followed, and
 * without a camera Rotate does nothing.
 */
#include "game/level/RotateToCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

EF_REGISTER_COMPONENT(RotateToCamera)

void RotateToCamera::Reflect(ef::TypeBuilder<RotateToCamera>& t) {
    t.Field("_frequencyMode", &RotateToCamera::_frequencyMode)
        .Field("_directionMode", &RotateToCamera::_directionMode)
        .Field("_xClamp", &RotateToCamera::_xClamp)
        .Field("_yClamp", &RotateToCamera::_yClamp)
        .Field("_zClamp", &RotateToCamera::_zClamp);
}

void RotateToCamera::Awake() {
    if (ef::Camera* main = ef::Camera::Main()) _camera = ef::Ref<ef::Transform>(main->GetTransform());
}

void RotateToCamera::Start() {
    _directionMult = _directionMode == RotateDirectionMode::AtCamera ? 1.0f : -1.0f;
    if (_frequencyMode != RotateFrequencyMode::AtStart) return;
    Rotate();
    // The single turn is done, so the component switches itself off.
    SetEnabled(false);
}

void RotateToCamera::LateUpdate() {
    if (_frequencyMode == RotateFrequencyMode::EachFrame) Rotate();
}

// Angles above 180 count as negative turns. With a limit of 30, 50 becomes 30, 300 becomes 330 and
// 350 stays. A limit of 360 makes both tests fail.
float RotateToCamera::ClampAngle(float angle, int limit) {
    const float l = static_cast<float>(limit);
    if (angle < 180 && angle > l) return l;
    if (angle > 180 && angle < 360 - l) return 360 - l;
    return angle;
}

void RotateToCamera::Rotate() {
    if (!_camera) return;
    ef::Transform* node = GetTransform();
    ef::Vector3 toCamera = _camera->GetPosition() - node->GetPosition();
    // At the camera's own position there is no direction to normalize, so the old rotation stays.
    if (glm::length(toCamera) < 1e-5f) return;
    node->SetForward(glm::normalize(toCamera) * _directionMult);
    ef::Vector3 euler = node->GetEulerAngles();
    node->SetEulerAngles({ClampAngle(euler.x, _xClamp), ClampAngle(euler.y, _yClamp), ClampAngle(euler.z, _zClamp)});
}

}  // namespace game
