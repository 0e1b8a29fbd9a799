#pragma once

namespace ef {

/// How a navigation mesh is baked. Lengths in metres, angles in degrees.
/// Every field takes part in the baked-file key, so changing one rebuilds the cache.
struct NavMeshBuildSettings {
    float CellSize = 0.3f;        ///< metres, horizontal voxel size; smaller is finer and slower
    float CellHeight = 0.2f;      ///< metres, vertical voxel size
    float AgentRadius = 0.5f;     ///< metres; walkable area keeps this far from walls and obstacles
    float AgentHeight = 2.0f;     ///< metres of clearance an agent needs
    float AgentMaxClimb = 0.4f;   ///< metres, highest step an agent walks up
    float AgentMaxSlope = 45.0f;  ///< degrees, steepest walkable surface
    float EdgeMaxError = 1.3f;    ///< cells, how far simplified walls may stray from the voxels
    int TileSize = 32;            ///< cells per tile side (8..200); an obstacle change rebuilds the tiles
                                  ///< it touches, so an obstacle should be smaller than two tiles across
    int MaxObstacles = 256;       ///< dynamic obstacles that can exist at once (at least 1)
};

} // namespace ef
