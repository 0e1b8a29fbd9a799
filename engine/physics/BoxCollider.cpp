#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace ef {

EF_REGISTER_COMPONENT(BoxCollider)

namespace {
constexpr float kMinHalfExtent = 0.0005f;  // a box scaled to nothing still has a shape
constexpr float kDefaultMargin = 0.04f;
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::MakeShape(const Vector3& lossyScale, bool) const {
    Vector3 half = glm::max(glm::abs(_size * lossyScale) * 0.5f, Vector3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    ColliderShape out;
    out.shape = std::move(box);
    return out;
}

float BoxCollider::ShapeVolume(const Vector3& lossyScale) const {
    Vector3 s = glm::abs(_size * lossyScale);
    return s.x * s.y * s.z;
}

}  // namespace ef
