/*
 * Keeps the camera's sighting flag and supplies the shape and colours of its cone. Trigger entry
 * and exit set and clear the flag, and a forced sighting sets it and clears it again by a timed
 * call. Initialize shrinks the cone node once, and ConeData later reads range and angle back
 * through that node's scale, so what is drawn follows what is sensed. The finished fan comes back
 * through DrawFieldOfView into this cone's own mesh.
 */
#include "game/vision/VideocameraFieldOfView.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "game/vision/FieldOfViewTarget.h"

namespace game {

EF_REGISTER_COMPONENT(VideocameraFieldOfView)

void VideocameraFieldOfView::Reflect(ef::TypeBuilder<VideocameraFieldOfView>& t) {
    t.Field("_viewRayRenderer", &VideocameraFieldOfView::_viewRayRenderer)
        .Field("_videocameraCalmMaterial", &VideocameraFieldOfView::_videocameraCalmMaterial)
        .Field("_videocameraAttentionMaterial", &VideocameraFieldOfView::_videocameraAttentionMaterial)
        .Field("_videocameraAlarmMaterial", &VideocameraFieldOfView::_videocameraAlarmMaterial)
        .Field("_rangeOfView", &VideocameraFieldOfView::_rangeOfView)
        .Field("_angleOfView", &VideocameraFieldOfView::_angleOfView)
        .Method("UnDetectTarget", &VideocameraFieldOfView::UnDetectTarget);
}

void VideocameraFieldOfView::Initialize() {
    FieldOfView::Initialize();
    FieldOfViewTarget target;
    // Without a readable octopus record the factor is 1, which leaves the cone's size alone.
    const float sneak = FieldOfViewTarget::Read(target) ? target.sneak : 1.0f;
    if (ef::Math::PositiveFinite(sneak)) {
        ef::Transform* cone = FovTransform();
        // A factor of 2 halves the node's scale, so a 6 m range at scale 1 becomes 3 m. All axes
        // shrink alike, which leaves the opening angle unchanged.
        cone->SetLocalScale(cone->GetLocalScale() / sneak);
    } else {
        ef::Log::Error("VideocameraFieldOfView on '" + GetGameObject()->GetName() +
                       "': the octopus's stealth factor must be positive, not " + std::to_string(sneak) +
                       "; the camera's cone keeps its full size");
    }
    _mesh.Create(_meshFilter.Get());
    // A material already on the renderer is kept; only a bare one gets the calm colour.
    if (_renderer && !_renderer->GetSharedMaterial()) SetFOVColor(FOVMaterial::Calm);
}

void VideocameraFieldOfView::TargetDetected() {
    FieldOfViewTarget target;
    if (!FieldOfViewTarget::Read(target)) return;
    const ef::Vector3 from = FovTransform()->GetPosition();
    const ef::Vector3 offset = target.detectionPoint - from;
    const float distance = glm::length(offset);
    // At zero distance there is no direction to divide out, so the ray is skipped and the octopus
    // counts as seen.
    if (distance > 0 && ef::Physics::Raycast(from, offset / distance, distance, _obstacleMask)) return;
    _targetIsDetected = true;
}

void VideocameraFieldOfView::TargetLost() {
    // Cleared before the record is read, so the sighting ends even when there is no octopus to
    // read; the last position and direction then keep their old values.
    _targetIsDetected = false;
    FieldOfViewTarget target;
    if (!FieldOfViewTarget::Read(target)) return;
    _lastPlayerPosition = target.playerPosition;
    _lastPlayerDirection = target.playerForward;
}

void VideocameraFieldOfView::DetectTarget() {
    _targetIsDetected = true;
    // The call is made by name, so this string must match the name registered in Reflect.
    Invoke("UnDetectTarget", DetectionPulse);
}

void VideocameraFieldOfView::UnDetectTarget() { _targetIsDetected = false; }

void VideocameraFieldOfView::SetFOVColor(FOVMaterial materialState) {
    if (!_renderer) return;
    // A value outside the three levels leaves both materials as they were.
    switch (materialState) {
        case FOVMaterial::Calm:
        case FOVMaterial::Attention:
        case FOVMaterial::Alarm: break;
        default: return;
    }
    _renderer->SetSharedMaterial(MaterialFor(materialState));
    if (_viewRayRenderer)
        _viewRayRenderer->SetSharedMaterial(ByLevel(materialState, _videocameraCalmMaterial,
                                                    _videocameraAttentionMaterial, _videocameraAlarmMaterial));
}

CharacterFieldOfView::Data VideocameraFieldOfView::ConeData(float meshResolution) const {
    const ef::Transform& node = *FovTransform();
    // The model's half angle stretches with the node's width against its depth.
    const ef::Vector3 scale = node.GetLossyScale();
    const float depth = std::fabs(scale.z), width = std::fabs(scale.x);
    // The width stretches the tangent, not the angle: 60 degrees with width twice the depth gives
    // atan(0.577 × 2) = 49.1, so about 98 degrees in full. With zero depth the ratio falls back to
    // 1 to avoid the division.
    const float halfTan = std::tan(_angleOfView * 0.5f * ef::Math::Deg2Rad) * (depth > 0 ? width / depth : 1.0f);
    const float angle = 2 * std::atan(halfTan) * ef::Math::Rad2Deg;
    return CharacterFieldOfView::Data(node, meshResolution, _rangeOfView * depth, 0, angle,
                                      static_cast<std::uint32_t>(_obstacleMask));
}

void VideocameraFieldOfView::DrawFieldOfView(std::span<const ef::Vector3> vertices, std::span<const int> triangles) {
    _mesh.Draw(vertices, triangles);
}

}  // namespace game
