#pragma once
// Internal: one world-space triangle of a static mesh, with the exact ray test
// (Möller–Trumbore). Triangles are two-sided: a ray hits from either side and the
// reported normal faces the ray.
#include "engine/jobs/CastRay.h"

namespace ef {

struct RaycastTriangle {
    Vector3 v0;
    Vector3 e1;      ///< v1 − v0
    Vector3 e2;      ///< v2 − v0
    Vector3 normal;  ///< unit, along e1 × e2
    int layer = 0;
    int colliderId = 0;

    /// False for a degenerate (zero-area) triangle, which is then not stored.
    static bool From(const Vector3& a, const Vector3& b, const Vector3& c, int layer, int colliderId,
                     RaycastTriangle& triangle);

    bool Intersect(const CastRay& ray, float& t) const {
        using namespace RayMath;
        const Vector3 s = ray.origin - v0;
        const Vector3 q = Cross(s, e1);
        const Vector3 p = Cross(ray.direction, e2);
        const float inv = 1.0f / Dot(e1, p);  // ±∞ for a ray in the triangle's plane: NaNs fail below
        const float u = Dot(s, p) * inv;
        const float v = Dot(ray.direction, q) * inv;
        t = Dot(e2, q) * inv;
        return u >= 0 && v >= 0 && u + v <= 1 && t >= 0;
    }

    Vector3 NormalFacing(const Vector3& direction) const {
        return RayMath::Dot(normal, direction) > 0 ? -normal : normal;
    }
    Vector3 V1() const { return v0 + e1; }
    Vector3 V2() const { return v0 + e2; }
};

}  // namespace ef
