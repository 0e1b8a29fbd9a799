#pragma once

#include "engine/navigation/NavMeshBakeResult.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavObstacleId.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class dtNavMesh;
class dtTileCache;

namespace ef {

/// A tiled navigation mesh baked from static geometry, with dynamic obstacles (scenery that blocks
/// paths until it breaks) carved in and out at run time.
///
/// Threads: not thread-safe. Bake and LoadOrBake only read their input and may run on a loading
/// thread. Obstacle calls and UpdateObstacles change the mesh: call them on the thread that runs
/// the crowd, never while a NavMeshQuery or NavCrowd of this mesh is in use elsewhere.
/// Lifetime: every NavMeshQuery and NavCrowd made on a mesh must be destroyed before it.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Bakes from scratch. Fails (null mesh, Message says why) on malformed input or settings,
    /// or when nothing in the input is walkable.
    static NavMeshBakeResult Bake(const NavMeshInput& input, const NavMeshBuildSettings& settings = {});

    /// Reads `cacheFile` when it was baked from this very input and these settings; otherwise
    /// (missing, stale, damaged) bakes and rewrites it. A cache that cannot be written is not an
    /// error: the baked mesh is returned and Message says what went wrong.
    static NavMeshBakeResult LoadOrBake(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                        const std::filesystem::path& cacheFile);

    const NavMeshBuildSettings& Settings() const;
    glm::vec3 BoundsMin() const; ///< world-space bounds of the baked geometry
    glm::vec3 BoundsMax() const;
    int TileCount() const;       ///< tiles that currently hold polygons
    int PolygonCount() const;    ///< polygons in all tiles, after obstacles

    /// Adds a box that blocks paths while it exists (centre and half extents in metres, yaw in
    /// degrees, 0 along +Z, 90 along +X). The shape is the physical object: the agent radius and
    /// height margins are added here. The mesh changes at the next UpdateObstacles.
    /// Returns "none" when MaxObstacles obstacles already exist or the shape is not finite.
    NavObstacleId AddBoxObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees = 0.0f);
    /// Adds an upright cylinder; `centre` is its middle, `height` its full height, metres.
    NavObstacleId AddCylinderObstacle(glm::vec3 centre, float radius, float height);
    /// Removes an obstacle; false (and nothing happens) when it was already removed.
    bool RemoveObstacle(NavObstacleId id);
    int ObstacleCount() const;

    /// Rebuilds tiles touched by added or removed obstacles, at most `maxTileRebuilds` this call
    /// (each costs roughly a millisecond on a phone: a small budget per frame spreads the work).
    /// Returns the number of rebuild steps taken. Agents whose path crossed a rebuilt tile replan.
    int UpdateObstacles(int maxTileRebuilds = std::numeric_limits<int>::max());
    bool ObstaclesUpToDate() const;

    /// The underlying Detour objects, for debug drawing and tools.
    dtNavMesh* DetourNavMesh() const;
    dtTileCache* DetourTileCache() const;

private:
    struct Impl;
    NavMesh();

    // Builds the Detour mesh from tile-cache layers (the baked form, shared by Bake and the cache).
    static NavMeshBakeResult Assemble(const NavMeshBuildSettings& settings, glm::vec3 boundsMin,
                                      glm::vec3 boundsMax, const std::vector<std::vector<std::uint8_t>>& layers);
    std::vector<std::span<const std::uint8_t>> Layers() const;

    std::unique_ptr<Impl> _impl;

    friend class NavMeshCache;
};

} // namespace ef
