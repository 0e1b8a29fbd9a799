/*
 * Turns a centre and a radius into a Bullet sphere. Shape and volume go through the same scaled
 * radius, so they agree, and both setters end in ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/ColliderShape.h"

namespace ef {

EF_REGISTER_COMPONENT(SphereCollider)

namespace {
constexpr float kMinSphereRadius = 0.0005f;

float ScaledRadius(float radius, const Vector3& lossyScale) {
    Vector3 s = glm::abs(lossyScale);
    // Magnitudes keep a mirrored scale positive: 0.5 under (-2, 1, 1) gives 1.0. A zero radius or
    // scale ends at the minimum.
    return std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinSphereRadius);
}
}  // namespace

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float metres) {
    _radius = metres;
    ShapeChanged();
}

ColliderShape SphereCollider::MakeShape(const Vector3& lossyScale, bool) const {
    ColliderShape out;
    out.shape = std::make_unique<btSphereShape>(ScaledRadius(_radius, lossyScale));
    return out;
}

float SphereCollider::ShapeVolume(const Vector3& lossyScale) const {
    float r = ScaledRadius(_radius, lossyScale);
    return 4.18879f * r * r * r;
}

}  // namespace ef
