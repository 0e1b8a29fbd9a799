/*
 * Builds Bullet capsules from a radius, a tip-to-tip height and an axis. MakeShape and ShapeVolume
 * both size the capsule through ScaledCapsule, so they agree under any scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/ColliderShape.h"

namespace ef {

EF_REGISTER_COMPONENT(CapsuleCollider)

namespace {
constexpr float kMinCapsuleRadius = 0.0005f;
}

// The radius takes the larger scale of the two cross axes. Radius 0.5 and height 2 along Y, scaled
// by (2, 1, 3), give radius 1.5 and height 3: the height is raised to twice the radius, leaving a
// sphere. That floor also keeps the straight part from going negative.
void CapsuleCollider::ScaledCapsule(float radius, float height, int axis, const Vector3& lossyScale, float& outRadius,
                                    float& outHeight) {
    Vector3 s = glm::abs(lossyScale);
    axis = std::clamp(axis, 0, 2);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    outRadius = std::max(std::abs(radius) * across, kMinCapsuleRadius);
    outHeight = std::max(std::abs(height) * s[axis], 2 * outRadius);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float metres) {
    _radius = metres;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float metres) {
    _height = metres;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::MakeShape(const Vector3& lossyScale, bool) const {
    float r, h;
    ScaledCapsule(_radius, _height, _direction, lossyScale, r, h);
    float cylinder = h - 2 * r;  // Bullet measures the straight part only
    ColliderShape out;
    switch (std::clamp(_direction, 0, 2)) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    return out;
}

float CapsuleCollider::ShapeVolume(const Vector3& lossyScale) const {
    float r, h;
    ScaledCapsule(_radius, _height, _direction, lossyScale, r, h);
    // A cylinder plus two half-sphere caps, which together make one sphere; 4.18879 is 4/3 pi.
    return 3.14159265f * r * r * (h - 2 * r) + 4.18879f * r * r * r;
}

}  // namespace ef
