#pragma once
// How to make a static triangle-mesh collider of a RaycastWorld. The vertices and
// indices are copied (into world space) when the mesh is added.
#include <cstdint>
#include <span>

#include "engine/math/Types.h"

namespace ef {

struct RaycastMeshDesc {
    std::span<const Vector3> vertices;  ///< in the mesh's own space
    std::span<const uint32_t> indices;  ///< three per triangle
    Matrix4 localToWorld{1.0f};
    int layer = 0;       ///< 0..31
    int colliderId = 0;
};

}  // namespace ef
