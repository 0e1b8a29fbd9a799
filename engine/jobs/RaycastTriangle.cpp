/*
 * Prepares a triangle's edges and unit normal once, so that each ray test starts from them.
 */
#include "engine/jobs/RaycastTriangle.h"

#include <cmath>

namespace ef {

bool RaycastTriangle::From(const Vector3& a, const Vector3& b, const Vector3& c, int layer, int colliderId,
                           RaycastTriangle& triangle) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 n = RayMath::Cross(e1, e2);
    const float area2 = std::sqrt(RayMath::Dot(n, n));
    // The negated comparison also rejects a NaN area, and triangle is left untouched on failure.
    if (!(area2 > 1e-12f) || !std::isfinite(area2)) return false;
    triangle.v0 = a;
    triangle.e1 = e1;
    triangle.e2 = e2;
    triangle.normal = n / area2;
    triangle.layer = layer;
    triangle.colliderId = colliderId;
    return true;
}

}  // namespace ef
