/*
 * Turns a touch into a change of camera area: both callbacks end in Enter, which hands the
 * CameraArea found on the touched object to SetClamArea.
 */
#include "game/level/CameraAreaController.h"

#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/CameraArea.h"
#include "game/level/CameraContolller.h"

namespace game {

EF_REGISTER_COMPONENT(CameraAreaController)

void CameraAreaController::OnTriggerEnter(ef::Collider& other) { Enter(&other); }

void CameraAreaController::OnCollisionEnter(const ef::Collision& collision) { Enter(collision.collider.Get()); }

void CameraAreaController::Enter(ef::Collider* other) {
    if (!other) return;
    CameraArea* area = other->GetGameObject()->GetComponent<CameraArea>();
    CameraContolller* camera = CameraContolller::Instance();
    // Objects without a CameraArea are ignored, and so is a touch while no camera is registered.
    if (area && camera) camera->SetClamArea(area);
}

}  // namespace game
