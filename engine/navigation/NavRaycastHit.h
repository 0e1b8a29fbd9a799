#pragma once

#include <glm/glm.hpp>

namespace ef {

/// Result of a straight walk along the mesh surface (a line-of-walk test, not a physics ray).
struct NavRaycastHit {
    bool Hit = false;         ///< true when a mesh edge (wall, obstacle, drop) stops the walk before the end point
    glm::vec3 Position{0.0f}; ///< where the walk stopped: the hit point, or the end point when nothing was hit
    glm::vec3 Normal{0.0f};   ///< horizontal normal of the edge that was hit; zero when nothing was hit
    float Distance = 0.0f;    ///< metres walked from the start, horizontally
};

} // namespace ef
