#pragma once
// A pose remembered and restored later (the straight-flying projectile's start pose).
#include "engine/core/FieldCodec.h"
#include "engine/math/Types.h"

namespace ef {
class Transform;
}

namespace game {

struct PositionRotation {
    ef::Vector3 Position{0};
    ef::Quaternion Rotation{1, 0, 0, 0};

    PositionRotation() = default;
    PositionRotation(const ef::Vector3& position, const ef::Quaternion& rotation) : Position(position), Rotation(rotation) {}
    /// The node's local (when `isLocal`) or world position and rotation.
    PositionRotation(const ef::Transform& node, bool isLocal);

    static void Reflect(ef::ValueBuilder<PositionRotation>& b) {
        b.Field("Position", &PositionRotation::Position).Field("Rotation", &PositionRotation::Rotation);
    }

    /// Sets the node's local or world position and rotation from this record.
    void CopyTo(ef::Transform& node, bool isLocal) const;
};

}  // namespace game
