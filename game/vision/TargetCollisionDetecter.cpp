/*
 * Turns trigger entries and exits of a camera's cone volume into sightings. Both events pass the
 * same layer filter before they reach the cone, which decides for itself whether an entry is
 * really seen. Start only reports a missing cone or collider.
 */
#include "game/vision/TargetCollisionDetecter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/vision/VideocameraFieldOfView.h"

namespace game {

EF_REGISTER_COMPONENT(TargetCollisionDetecter)

void TargetCollisionDetecter::Reflect(ef::TypeBuilder<TargetCollisionDetecter>& t) {
    t.Field("_fov", &TargetCollisionDetecter::_fov).Field("_targetLayers", &TargetCollisionDetecter::_targetLayers);
}

void TargetCollisionDetecter::Start() {
    if (!_fov && !_reportedNoFov) {
        _reportedNoFov = true;
        ef::Log::Error("TargetCollisionDetecter on '" + GetGameObject()->GetName() +
                       "': _fov names no camera cone; the volume detects nothing");
    }
    if (!GetGameObject()->GetComponent<ef::Collider>())
        ef::Log::Error("TargetCollisionDetecter on '" + GetGameObject()->GetName() +
                       "': the object has no trigger collider; the camera never sees the octopus");
}

bool TargetCollisionDetecter::Counts(const ef::Collider& other) const {
    const int layer = other.GetGameObject()->GetLayer();
    // The range test comes before the shift, which is undefined for a negative count; layer 3, for
    // example, tests bit value 8. Testing _fov here lets both handlers use it unchecked.
    return _fov && layer >= 0 && layer < 32 && (_targetLayers & (1 << layer)) != 0;
}

void TargetCollisionDetecter::OnTriggerEnter(ef::Collider& other) {
    if (Counts(other)) _fov->TargetDetected();
}

void TargetCollisionDetecter::OnTriggerExit(ef::Collider& other) {
    if (Counts(other)) _fov->TargetLost();
}

}  // namespace game
