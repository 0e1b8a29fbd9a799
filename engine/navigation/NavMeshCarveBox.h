#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace ef {

/// A box as the mesh carves it: upright, turned about the vertical only. World space, metres,
/// yaw in degrees (0 along +Z, 90 along +X).
struct NavMeshCarveBox {
    Vector3 Centre{0.0f};
    Vector3 HalfExtents{0.0f};
    float Yaw = 0.0f;

    /// The carve box of a box with any rotation: its own heading when it stands (near) upright,
    /// otherwise the upright box around it, so a tilted box never carves less than it covers.
    static NavMeshCarveBox FromOriented(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation)
    {
        constexpr float MaxTiltDegrees = 1.0f;
        NavMeshCarveBox box;
        box.Centre = centre;
        if (Math::Angle(rotation * Vec3::Up, Vec3::Up) <= MaxTiltDegrees) {
            const Vector3 forward = rotation * Vec3::Forward;
            box.HalfExtents = halfExtents;
            box.Yaw = std::atan2(forward.x, forward.z) * Math::Rad2Deg;
        } else {
            box.HalfExtents = Bounds(Vec3::Zero, 2.0f * halfExtents).Transformed(glm::mat4_cast(rotation)).extents;
        }
        return box;
    }
};

} // namespace ef
