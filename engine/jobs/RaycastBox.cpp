/*
 * Turns a box description into a posed collider and finds the face a ray enters by. Posing picks
 * one of two forms: a box square to the world gets exact axes and is tested on its world bounds,
 * any other is tested in box space. The normal does not check for a hit, so it means something
 * only for a ray that Intersect accepts.
 */
#include "engine/jobs/RaycastBox.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace ef {

namespace {
// A rotation whose axes are within this of the world's (a 90° turn computed in floats
// included) counts as axis-aligned: 1e-6 of a 10 m box is 10 µm.
constexpr float AxisTolerance = 1e-6f;

bool SnapToWorldAxis(const Vector3& axis, Vector3& snapped) {
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(std::fabs(axis[k]) - 1.0f) <= AxisTolerance && std::fabs(axis[(k + 1) % 3]) <= AxisTolerance &&
            std::fabs(axis[(k + 2) % 3]) <= AxisTolerance) {
            snapped = Vector3(0);
            snapped[k] = axis[k] > 0 ? 1.0f : -1.0f;
            return true;
        }
    }
    return false;
}
}  // namespace

RaycastBox RaycastBox::From(const RaycastBoxDesc& desc) {
    RaycastBox box;
    // A negative extent becomes 0, which keeps min ≤ max in SetPose.
    box.halfExtents = glm::max(desc.halfExtents, Vector3(0));
    box.layer = desc.layer;
    box.colliderId = desc.colliderId;
    box.SetPose(desc.center, desc.rotation);
    return box;
}

// Reads halfExtents, so they must be set first, as From does.
void RaycastBox::SetPose(const Vector3& newCenter, const Quaternion& rotation) {
    center = newCenter;
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    Vector3 snapped[3];
    axisAligned = true;
    for (int k = 0; k < 3; ++k) {
        axes[k] = m[k];
        // One axis off the world's is enough to keep all three unsnapped.
        if (!SnapToWorldAxis(axes[k], snapped[k])) axisAligned = false;
    }
    Vector3 worldHalf(0);
    if (axisAligned) {
        for (int k = 0; k < 3; ++k) {
            axes[k] = snapped[k];
            // A quarter turn about y with half extents (1, 2, 3) gives (3, 2, 1).
            worldHalf += glm::abs(axes[k]) * halfExtents[k];
        }
    } else {
        for (int k = 0; k < 3; ++k) worldHalf += glm::abs(axes[k]) * halfExtents[k];
    }
    min = center - worldHalf;
    max = center + worldHalf;
}

Vector3 RaycastBox::EntryNormal(const CastRay& ray) const {
    using namespace RayMath;
    float entry[3];
    float along[3];  // direction along each box axis
    if (axisAligned) {
        for (int k = 0; k < 3; ++k) {
            const float t1 = (min[k] - ray.origin[k]) * ray.inverseDirection[k];
            const float t2 = (max[k] - ray.origin[k]) * ray.inverseDirection[k];
            entry[k] = Min(t1, t2);
            along[k] = ray.direction[k];
        }
        // For an axis-aligned box the slabs are the world's; report in world axes.
        int best = 0;
        // The ray is inside the box once it has passed the last entry plane, so the largest entry
        // names the face; on a tie the lower axis wins.
        for (int k = 1; k < 3; ++k)
            if (entry[k] > entry[best]) best = k;
        Vector3 n(0);
        n[best] = along[best] > 0 ? -1.0f : 1.0f;
        return n;
    }
    const Vector3 p = ray.origin - center;
    const Vector3 lo = LocalLow(p), hi = LocalHigh(p);
    for (int k = 0; k < 3; ++k) {
        along[k] = Dot(axes[k], ray.direction);
        const float inv = SafeInverse(along[k]);
        entry[k] = Min(lo[k] * inv, hi[k] * inv);
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (entry[k] > entry[best]) best = k;
    // The normal opposes the ray's travel along that axis.
    return along[best] > 0 ? -axes[best] : axes[best];
}

}  // namespace ef
