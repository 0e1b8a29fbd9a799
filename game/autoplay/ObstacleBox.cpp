/*
 * Reduces colliders to world-space boxes and measures against them with plain vector arithmetic.
 * InScene filters the scene's colliders and passes each to Of, which fills in the centre, unit
 * axes and half sizes that Distance and FloorExtent work from.
 */
#include "game/autoplay/ObstacleBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

float ObstacleBox::Distance(ef::Vector3 p) const {
    const ef::Vector3 d = p - centre;
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        // How far the point sticks out past the faces on this axis, zero between them. Excesses of
        // 3, 0 and 4 m give a distance of 5 m.
        const float excess = std::max(0.0f, std::abs(glm::dot(d, axes[i])) - half[i]);
        outside += excess * excess;
    }
    return std::sqrt(outside);
}

void ObstacleBox::FloorExtent(ef::Vector2& min, ef::Vector2& max) const {
    ef::Vector2 reach(0);
    // Each axis adds its floor shadow: a box with 1 m halves turned 45 degrees about the vertical
    // reaches 0.71 + 0.71 = 1.41 m.
    for (int i = 0; i < 3; ++i) reach += glm::abs(ef::Vector2(axes[i].x, axes[i].z)) * half[i];
    min = ef::Vector2(centre.x, centre.z) - reach;
    max = ef::Vector2(centre.x, centre.z) + reach;
}

bool ObstacleBox::Of(const ef::Collider& collider, ObstacleBox& out) {
    ef::Vector3 localCentre(0), localHalf(0);
    if (auto* box = dynamic_cast<const ef::BoxCollider*>(&collider)) {
        localCentre = box->GetCenter();
        localHalf = glm::abs(box->GetSize()) * 0.5f;
    } else if (auto* sphere = dynamic_cast<const ef::SphereCollider*>(&collider)) {
        localCentre = sphere->GetCenter();
        localHalf = ef::Vector3(std::abs(sphere->GetRadius()));
    } else if (auto* capsule = dynamic_cast<const ef::CapsuleCollider*>(&collider)) {
        localCentre = capsule->GetCenter();
        localHalf = ef::Vector3(std::abs(capsule->GetRadius()));
        const int axis = std::clamp(capsule->GetDirection(), 0, 2);
        // The height counts end to end, caps included, and never makes the box shorter than the
        // sphere: radius 0.5 with height 2 gives a half of 1, with height 0.6 it stays 0.5.
        localHalf[axis] = std::max(localHalf[axis], std::abs(capsule->GetHeight()) * 0.5f);
    } else {
        return false;
    }
    const ef::Matrix4& m = collider.GetTransform()->LocalToWorldMatrix();
    out.centre = ef::Vector3(m * ef::Vector4(localCentre, 1));
    for (int i = 0; i < 3; ++i) {
        const ef::Vector3 column(m[i]);
        const float scale = glm::length(column);
        // The column's length is the node's scale, moved into `half` so the axis stays unit. An
        // axis scaled to nothing has no direction to normalise, so a world axis stands in and the
        // box is flat there.
        out.axes[i] = scale > 1e-6f ? column / scale : ef::Vector3(i == 0, i == 1, i == 2);
        out.half[i] = localHalf[i] * scale;
    }
    return true;
}

std::vector<ObstacleBox> ObstacleBox::InScene(int layerMask) {
    std::vector<ObstacleBox> boxes;
    for (ef::Collider* collider : ef::Engine::Current().FindObjectsOfType<ef::Collider>()) {
        if (collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
        // The mask holds one bit per layer number, so 1 << 6 selects layer 6 alone.
        if (!((layerMask >> collider->GetGameObject()->GetLayer()) & 1)) continue;
        ObstacleBox box;
        if (Of(*collider, box)) boxes.push_back(box);
    }
    return boxes;
}

}  // namespace game
