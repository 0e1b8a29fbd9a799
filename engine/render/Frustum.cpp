#include "engine/render/Frustum.h"

namespace ef {

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix (GLM stores columns): a point is inside when
    // −w ≤ x, y, z ≤ w, i.e. (row3 ± rowK) · p ≥ 0.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    _planes[0] = r3 + r0;
    _planes[1] = r3 - r0;
    _planes[2] = r3 + r1;
    _planes[3] = r3 - r1;
    _planes[4] = r3 + r2;
    _planes[5] = r3 - r2;
    for (auto& p : _planes) {
        const float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : _planes) {
        const Vector3 n(p);
        // Distance of the box's corner farthest along the inward normal.
        const float r = glm::dot(box.extents, glm::abs(n));
        if (glm::dot(n, box.center) + p.w + r < 0) return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& point) const {
    for (const auto& p : _planes)
        if (glm::dot(Vector3(p), point) + p.w < 0) return false;
    return true;
}

}  // namespace ef
