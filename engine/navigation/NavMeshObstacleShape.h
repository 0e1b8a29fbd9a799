#pragma once

namespace ef {

/// The shape a NavMeshObstacle blocks.
enum class NavMeshObstacleShape {
    Box = 0,      ///< a box along the node's axes; carving uses its heading only
    Cylinder = 1, ///< an upright cylinder
};

} // namespace ef
