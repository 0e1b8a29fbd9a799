/*
 * Declares a box collider whose reflected centre and size are in local space; the scale is passed
 * in when the shape or volume is computed.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace ef {

/// A box, `size` metres along the object's local axes before scaling.
class BoxCollider final : public Collider {
    EF_COMPONENT(BoxCollider, Collider)
public:
    static void Reflect(TypeBuilder<BoxCollider>& t) {
        t.Field("_center", &BoxCollider::_center).Field("_size", &BoxCollider::_size);
    }
    Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    Vector3 GetSize() const { return _size; }
    void SetSize(const Vector3& size);

    // The shape does not include the centre offset, which ShapeCenter reports separately. A box is
    // convex already, so the implementation ignores mustBeConvex.
    ColliderShape MakeShape(const Vector3& lossyScale, bool mustBeConvex) const override;
    Vector3 ShapeCenter() const override { return _center; }
    float ShapeVolume(const Vector3& lossyScale) const override;

private:
    Vector3 _center{0};
    Vector3 _size{1};
};

}  // namespace ef
