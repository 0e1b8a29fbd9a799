/*
 * Turns the object's transform and the lens settings into matrices, and converts points between
 * world, viewport and screen space. The screen conversions go through viewport space, and MakeView
 * packs matrices, pixel rectangle and clear flags for the backend. Screen size is read anew on
 * each call, so results follow a resize. Enabling registers the camera with the render system;
 * disabling or destroying it unregisters it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(Camera)

Camera::~Camera() {
    if (auto* system = RenderSystem::Find()) system->Unregister(this);
}

Camera* Camera::Main() {
    auto* system = RenderSystem::Find();
    return system ? system->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    auto* system = RenderSystem::Find();
    return system ? system->Cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() { RenderSystem::Get().Register(this); }

void Camera::OnDisable() {
    if (auto* system = RenderSystem::Find()) system->Unregister(this);
}

// Held to at least one pixel, because Aspect and ScreenToViewportPoint divide by these sizes and
// an empty rectangle would give zero.
float Camera::PixelWidth() const { return std::max(Input::ScreenSize().x * _rect.z, 1.0f); }
float Camera::PixelHeight() const { return std::max(Input::ScreenSize().y * _rect.w, 1.0f); }
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Matrix4 Camera::CameraToWorldMatrix() const {
    // Position and rotation only: a scaled camera object must not scale the view.
    const Transform* t = GetTransform();
    return glm::translate(Matrix4(1), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
}

Matrix4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

Matrix4 Camera::ProjectionMatrix() const {
    // A near plane of zero or an empty depth range would break the projection's divisions, so both
    // are corrected here while the stored fields stay as set.
    const float nearPlane = std::max(_nearClipPlane, 1e-4f);
    const float farPlane = std::max(_farClipPlane, nearPlane + 1e-3f);
    if (_orthographic) {
        // Size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
        const float h = _orthographicSize, w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(_fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

CameraView Camera::MakeView() const {
    CameraView v;
    v.view = WorldToCameraMatrix();
    v.projection = ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = GetTransform()->GetPosition();
    const Vector2 screen = Input::ScreenSize();
    v.viewportX = static_cast<int>(std::lround(_rect.x * screen.x));
    v.viewportY = static_cast<int>(std::lround(_rect.y * screen.y));
    v.viewportWidth = static_cast<int>(std::lround(PixelWidth()));
    v.viewportHeight = static_cast<int>(std::lround(PixelHeight()));
    v.clearColor = _clearFlags == CameraClearFlags::SolidColor;
    // Both SolidColor and Depth clear the depth buffer; only Nothing leaves it off.
    v.clearDepth = _clearFlags != CameraClearFlags::Nothing;
    v.background = _backgroundColor;
    return v;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 viewPos = WorldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = ProjectionMatrix() * viewPos;
    // Keeps the division finite for a point in the camera's own plane. Behind a perspective camera
    // w is negative, so x and y come out mirrored, and callers must check that z is positive
    // before using them.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, viewPos.z};
}

// With rectangle (0.5, 0, 0.5, 1) on an 800 by 600 screen, viewport x 0.5 becomes 400 + 200 = 600.
// Depth passes through unchanged.
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Vector2 screen = Input::ScreenSize();
    return {_rect.x * screen.x + v.x * PixelWidth(), _rect.y * screen.y + v.y * PixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Vector2 screen = Input::ScreenSize();
    return {(s.x - _rect.x * screen.x) / PixelWidth(), (s.y - _rect.y * screen.y) / PixelHeight(), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Inverse of the projection done directly in camera space: exact at any depth, and
    // no matrix inverse of a near-singular projection.
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (_orthographic) {
        local = {nx * _orthographicSize * Aspect(), ny * _orthographicSize, v.z};
    } else {
        // Half the view's height at depth 1. At 90 degrees it is 1, so at depth 10 the top edge
        // lies 10 units above the axis. The clamp must match the one in ProjectionMatrix, or
        // converting a point there and back would drift.
        const float t = std::tan(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)) * 0.5f);
        local = {nx * v.z * t * Aspect(), ny * v.z * t, v.z};
    }
    return Vector3(CameraToWorldMatrix() * Vector4(local, 1));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport, _nearClipPlane});
    // Orthographic rays are parallel, so the forward axis serves for every point. Perspective rays
    // spread, so the direction comes from two points on the same line of sight, one unit of depth
    // apart.
    if (_orthographic) return Ray(nearPoint, GetTransform()->Forward());
    const Vector3 farPoint = ViewportToWorldPoint({viewport, _nearClipPlane + 1});
    return Ray(nearPoint, Math::Normalized(farPoint - nearPoint));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // The zero depth is only a filler: ViewportPointToRay picks its own depths.
    const Vector3 v = ScreenToViewportPoint({screen, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace ef
