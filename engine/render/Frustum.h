#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix (GL
// clip space, z from −w to w), for culling boxes.
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace ef {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4& viewProjection);

    /// False only when the box lies wholly outside one plane (conservative: a box near a
    /// corner of the volume may pass without being seen).
    bool Intersects(const Bounds& box) const;
    bool Contains(const Vector3& point) const;

private:
    Vector4 _planes[6];  ///< (normal, d), normals pointing inward
};

}  // namespace ef
