#pragma once
// A camera: where the scene is seen from and how it is projected.
//
// Conventions: the view looks along the object's forward axis (+Z of its transform) in
// the left-handed world; the projection takes care of handedness, so game code never
// flips an axis. Screen points are pixels with the origin at the bottom-left, y up, and
// a z that is the depth in world units along the camera's forward axis (negative
// behind the camera). Viewport points are the same with x and y in 0..1 of the
// camera's rectangle.
//
// Camera::Main() is the enabled camera tagged "MainCamera" with the lowest depth, or,
// when none is tagged, the first enabled camera. Cameras draw in depth order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/render/RenderBackend.h"

namespace ef {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera final : public Component {
    EF_COMPONENT(Camera, Component)
public:
    ~Camera() override;
    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field("_fieldOfView", &Camera::_fieldOfView)
            .Field("_orthographic", &Camera::_orthographic)
            .Field("_orthographicSize", &Camera::_orthographicSize)
            .Field("_nearClipPlane", &Camera::_nearClipPlane)
            .Field("_farClipPlane", &Camera::_farClipPlane)
            .Field("_backgroundColor", &Camera::_backgroundColor)
            .Field("_clearFlags", &Camera::_clearFlags)
            .Field("_depth", &Camera::_depth)
            .Field("_cullingMask", &Camera::_cullingMask)
            .Field("_rect", &Camera::_rect);
    }

    static Camera* Main();
    /// Enabled cameras in drawing order (depth, then creation).
    static std::vector<Camera*> AllCameras();

    // --- Projection ---
    /// Vertical field of view in degrees (perspective).
    float GetFieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the height of the view in world units (orthographic).
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float GetNearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float GetFarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }

    // --- Drawing ---
    const Color& GetBackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    CameraClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    float GetDepth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    /// Bit i set: objects on layer i are drawn.
    std::uint32_t GetCullingMask() const { return static_cast<std::uint32_t>(_cullingMask); }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = static_cast<std::int64_t>(mask); }
    /// Normalised viewport rectangle (x, y, width, height) of the screen.
    const Vector4& GetRect() const { return _rect; }
    void SetRect(const Vector4& rect) { _rect = rect; }

    /// Pixel size of the camera's rectangle on the current screen (Input::ScreenSize()).
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    // --- Matrices ---
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 CameraToWorldMatrix() const;
    Matrix4 ProjectionMatrix() const;
    /// What the backend needs to draw through this camera.
    CameraView MakeView() const;

    // --- Points and rays ---
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// `screen.z` is the depth along the forward axis at which the world point lies.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor = Color(0.19f, 0.30f, 0.47f, 1);
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0.0f;
    std::int64_t _cullingMask = 0xFFFFFFFF;
    Vector4 _rect{0, 0, 1, 1};
};

}  // namespace ef
