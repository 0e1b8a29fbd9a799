/*
 * Declares a sphere collider that stores its centre and radius unscaled; the scale comes in as an
 * argument when the shape or the volume is asked for.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace ef {

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
    EF_COMPONENT(SphereCollider, Collider)
public:
    static void Reflect(TypeBuilder<SphereCollider>& t) {
        t.Field("_center", &SphereCollider::_center).Field("_radius", &SphereCollider::_radius);
    }
    Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float metres);

    // The definition ignores `mustBeConvex`, because a sphere is convex either way.
    ColliderShape MakeShape(const Vector3& lossyScale, bool mustBeConvex) const override;
    Vector3 ShapeCenter() const override { return _center; }
    float ShapeVolume(const Vector3& lossyScale) const override;

private:
    Vector3 _center{0};
    float _radius = 0.5f;  ///< metres, before scaling
};

}  // namespace ef
