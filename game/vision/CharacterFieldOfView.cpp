/*
 * Decides once per frame, in LateUpdate, whether the octopus is seen, and remembers where it last
 * was. FindVisibleTargets reads the target, Sees tests its detection point against a front cone
 * and a shorter all-round range, and the result lands in the detection flag and last-known
 * position and direction. Separately, Data copies the view settings and the mesh node's pose into
 * plain values, and the drawing methods pass finished geometry to the mesh.
 */
#include "game/vision/CharacterFieldOfView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "game/vision/FieldOfViewTarget.h"

namespace game {

EF_REGISTER_COMPONENT(CharacterFieldOfView)

void CharacterFieldOfView::Reflect(ef::TypeBuilder<CharacterFieldOfView>& t) {
    t.Field("_meshResolution", &CharacterFieldOfView::_meshResolution)
        .Field("_rangeOfView", &CharacterFieldOfView::_rangeOfView)
        .Field("_backRangeOfView", &CharacterFieldOfView::_backRangeOfView)
        .Field("_angleOfView", &CharacterFieldOfView::_angleOfView);
}

// Turns an angle into a number of view steps, from 1 to 100000. At resolution 0.5, 45 degrees
// gives 22.5 and so 22 steps, while 47 gives 23.5 and so 24.
int CharacterFieldOfView::Data::StepsCount(float angle, float resolution) {
    // nearbyint rounds halves to even in the default rounding mode.
    const float steps = std::nearbyint(angle * resolution);
    // Written as a negation so that NaN, which fails every comparison, also ends up as 1. The cap
    // below comes before the cast because converting a float too large for int is undefined.
    if (!(steps >= 1)) return 1;
    return static_cast<int>(std::min(steps, 100000.0f));
}

CharacterFieldOfView::Data::Data(const CharacterFieldOfView& fov)
    : Data(*fov.MeshTransform(), fov._meshResolution, fov._rangeOfView, fov._backRangeOfView, fov._angleOfView,
           static_cast<std::uint32_t>(fov._obstacleMask)) {}

CharacterFieldOfView::Data::Data(const ef::Transform& node, float meshResolution, float rangeOfView,
                                 float backRangeOfView, float angleOfView, std::uint32_t obstacleLayer) {
    EulerAngles = node.GetEulerAngles();
    Position = node.GetPosition();
    WorldToLocalMatrix = node.WorldToLocalMatrix();
    MeshResolution = meshResolution;
    RangeOfView = rangeOfView;
    BackRangeOfView = backRangeOfView;
    AngleOfView = angleOfView;
    // The two angles make a full circle: a 90 degree cone leaves 270 for the surroundings, which
    // at resolution 0.5 means 45 and 135 steps.
    LeftoverAngleOfView = 360 - AngleOfView;
    ForwardViewStepsCount = StepsCount(AngleOfView, MeshResolution);
    AroundViewStepsCount = StepsCount(LeftoverAngleOfView, MeshResolution);
    ObstacleLayer = obstacleLayer;
}

void CharacterFieldOfView::Initialize() {
    FieldOfView::Initialize();
    _mesh.Create(_meshFilter.Get());
    // Until an AI state colours it, a cone shows its calm colour.
    if (_renderer && !_renderer->GetSharedMaterial()) SetFOVColor(FOVMaterial::Calm);
}

ef::Transform* CharacterFieldOfView::MeshTransform() const {
    if (_meshFilter) return _meshFilter->GetTransform();
    return FovTransform();
}

void CharacterFieldOfView::SetFOVSettings(float meshResolution, float rangeOfView, float backRangeOfView,
                                          float angleOfView) {
    // Sees reads the ranges and the angle afresh on each call, so new values count from the next
    // check.
    _meshResolution = meshResolution;
    _rangeOfView = rangeOfView;
    _backRangeOfView = backRangeOfView;
    _angleOfView = angleOfView;
}

void CharacterFieldOfView::DrawFieldOfView(std::span<const ef::Vector3> vertices, std::span<const int> triangles) {
    _mesh.Draw(vertices, triangles);
}

void CharacterFieldOfView::Remove() {
    _mesh.Clear();
    if (_renderer) ef::Object::Destroy(_renderer->GetGameObject());
    ef::Object::Destroy(this);
    // Stops the check in LateUpdate should it still be called on this component after Destroy.
    _isDestroyed = true;
}

void CharacterFieldOfView::LateUpdate() {
    if (!_isDestroyed) FindVisibleTargets();
}

void CharacterFieldOfView::FindVisibleTargets() {
    // Cleared first, so every early return below means not detected.
    _targetIsDetected = false;
    FieldOfViewTarget target;
    if (!FieldOfViewTarget::Read(target)) return;
    if (target.inSafe) {
        // While the target is in a safe, the remembered spot becomes this object's own position
        // and heading, replacing the octopus's.
        _lastPlayerPosition = GetTransform()->GetPosition();
        _lastPlayerDirection = GetTransform()->Forward();
        return;
    }
    // Out of sight, the last known position and direction stay as they were.
    if (!Sees(target.detectionPoint)) return;
    _targetIsDetected = true;
    _lastPlayerPosition = target.playerPosition;
    _lastPlayerDirection = target.bodyDirection;
}

bool CharacterFieldOfView::Sees(const ef::Vector3& point) const {
    const ef::Transform* eye = FovTransform();
    const ef::Vector3 from = eye->GetPosition();
    const ef::Vector3 offset = point - from;
    const float distance = glm::length(offset);
    // Standing on the eye itself counts as straight ahead.
    const ef::Vector3 direction = distance > 0 ? offset / distance : eye->Forward();
    const float angle = ef::Math::Angle(eye->Forward(), direction);
    // Half the angle lies on each side of forward: with 90 degrees, a point 44 degrees off is in
    // the cone and one at 45 is not. Inside the cone the back range is never consulted, even when
    // a wall blocks the view.
    if (angle < _angleOfView * 0.5f) {
        if (distance >= _rangeOfView) return false;
        // The ray ends at the point, so obstacles beyond it do not hide it.
        return !ef::Physics::Raycast(from, direction, distance, _obstacleMask);
    }
    // Behind the front cone the guard senses the octopus close by, through walls.
    return distance < _backRangeOfView;
}

}  // namespace game
