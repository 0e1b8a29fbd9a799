#pragma once
#include "engine/physics/Collider.h"

namespace ef {

/// A capsule along one local axis: `height` is the full length tip to tip (at least
/// twice the radius), `direction` 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider final : public Collider {
    EF_COMPONENT(CapsuleCollider, Collider)
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t) {
        t.Field("_center", &CapsuleCollider::_center)
            .Field("_radius", &CapsuleCollider::_radius)
            .Field("_height", &CapsuleCollider::_height)
            .Field("_direction", &CapsuleCollider::_direction);
    }
    Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float metres);
    float GetHeight() const { return _height; }
    void SetHeight(float metres);
    int GetDirection() const { return _direction; }
    void SetDirection(int axis);

    ColliderShape MakeShape(const Vector3& lossyScale, bool mustBeConvex) const override;
    Vector3 ShapeCenter() const override { return _center; }
    float ShapeVolume(const Vector3& lossyScale) const override;

    /// Radius and tip-to-tip height after scaling by `lossyScale` along `axis`.
    static void ScaledCapsule(float radius, float height, int axis, const Vector3& lossyScale, float& outRadius,
                              float& outHeight);

private:
    Vector3 _center{0};
    float _radius = 0.5f;  ///< metres, before scaling
    float _height = 2.0f;  ///< metres, before scaling
    int _direction = 1;
};

}  // namespace ef
