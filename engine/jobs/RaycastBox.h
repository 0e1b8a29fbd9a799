#pragma once
// Internal: an oriented box as a RaycastWorld stores it, with the exact ray test.
//
// A ray that starts inside a box (or on its surface, leaving it) does not hit that box:
// a guard's eye is never inside a wall, and a ray leaving a prop it starts in should go
// on to what lies beyond. A ray starting on the surface and entering hits at distance 0.
#include "engine/jobs/CastRay.h"
#include "engine/jobs/RaycastBoxDesc.h"

namespace ef {

struct RaycastBox {
    Vector3 center;
    Vector3 halfExtents;
    Vector3 axes[3];  ///< world directions of the box's x, y, z
    Vector3 min, max;  ///< world bounds
    /// Axes are the world's (up to order and sign): the test is a plain slab test on
    /// `min`/`max` with the ray's inverse direction, no rotation.
    bool axisAligned = true;
    int layer = 0;
    int colliderId = 0;

    static RaycastBox From(const RaycastBoxDesc& desc);
    void SetPose(const Vector3& center, const Quaternion& rotation);

    /// Distance along the ray to where it enters the box, if it does at t ≥ 0.
    /// Does not look at ray.length: the caller compares.
    bool Intersect(const CastRay& ray, float& tEnter) const {
        using namespace RayMath;
        float t1x, t2x, t1y, t2y, t1z, t2z;
        if (axisAligned) {
            t1x = (min.x - ray.origin.x) * ray.inverseDirection.x;
            t2x = (max.x - ray.origin.x) * ray.inverseDirection.x;
            t1y = (min.y - ray.origin.y) * ray.inverseDirection.y;
            t2y = (max.y - ray.origin.y) * ray.inverseDirection.y;
            t1z = (min.z - ray.origin.z) * ray.inverseDirection.z;
            t2z = (max.z - ray.origin.z) * ray.inverseDirection.z;
        } else {
            const Vector3 p = ray.origin - center;
            const Vector3 lo = LocalLow(p), hi = LocalHigh(p);
            const float ix = SafeInverse(Dot(axes[0], ray.direction));
            const float iy = SafeInverse(Dot(axes[1], ray.direction));
            const float iz = SafeInverse(Dot(axes[2], ray.direction));
            t1x = lo.x * ix, t2x = hi.x * ix;
            t1y = lo.y * iy, t2y = hi.y * iy;
            t1z = lo.z * iz, t2z = hi.z * iz;
        }
        const float tNear = Max(Max(Min(t1x, t2x), Min(t1y, t2y)), Min(t1z, t2z));
        const float tFar = Min(Min(Max(t1x, t2x), Max(t1y, t2y)), Max(t1z, t2z));
        tEnter = tNear;
        return tNear <= tFar && tNear >= 0;
    }

    /// Outward normal of the face a ray entering the box crosses.
    Vector3 EntryNormal(const CastRay& ray) const;

    /// Slab bounds in box space for an offset p = origin − center: −h − local(p) and
    /// h − local(p). Shared with the fan kernel, which computes them once per fan.
    Vector3 LocalLow(const Vector3& p) const {
        using RayMath::Dot;
        return {-halfExtents.x - Dot(axes[0], p), -halfExtents.y - Dot(axes[1], p), -halfExtents.z - Dot(axes[2], p)};
    }
    Vector3 LocalHigh(const Vector3& p) const {
        using RayMath::Dot;
        return {halfExtents.x - Dot(axes[0], p), halfExtents.y - Dot(axes[1], p), halfExtents.z - Dot(axes[2], p)};
    }
};

}  // namespace ef
