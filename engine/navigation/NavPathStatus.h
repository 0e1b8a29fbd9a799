#pragma once

namespace ef {

/// How far a computed path gets toward its destination.
enum class NavPathStatus {
    Complete, ///< the path ends at the destination (projected onto the mesh)
    Partial,  ///< the destination cannot be reached; the path ends at the closest reachable point
    Invalid,  ///< no path: the start or the destination is not on the mesh
};

} // namespace ef
