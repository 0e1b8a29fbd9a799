/*
 * Looks up the main camera once, in Start, then turns the node in LateUpdate.
 */
#include "game/level/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

EF_REGISTER_COMPONENT(LookAtCamera)

void LookAtCamera::Start() {
    if (ef::Camera* main = ef::Camera::Main()) _cameraTransform = ef::Ref<ef::Transform>(main->GetTransform());
}

void LookAtCamera::LateUpdate() {
    ef::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    ef::Transform* node = GetTransform();
    // Aims along the camera's direction, not at its position, so nodes off-centre do not tilt.
    node->LookAt(node->GetPosition() + camera->Forward(), camera->Up());
}

}  // namespace game
