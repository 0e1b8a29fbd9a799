#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/navigation/NavObstacleId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ef {

class NavMesh;

/// The navigation mesh of a level: one per level scene. At its Awake (level load, once every
/// object of the scene file exists) it gathers the scene's static colliders (see
/// NavMeshSourceCollector for which count and how), bakes them, or reads the mesh baked from the
/// very same colliders and settings out of its cache file in the persistent data folder, and
/// installs it in the NavigationSystem, where every agent and obstacle joins it.
///
/// Colliders on the breakable layers (destructible scenery) are not baked: they are carved into
/// the mesh while they stand, and the carving goes when the collider is disabled, deactivated or
/// destroyed (the scenery shattered), so paths open where it stood. A broken-and-restored
/// collider is carved again.
///
/// A scene built in code must add its surface after its colliders, or call Build again.
/// Bake failures (no walkable floor, bad settings) log an error naming the scene and leave the
/// scene without navigation; agents then wait off the mesh.
class NavMeshSurface final : public Component {
    EF_COMPONENT(NavMeshSurface, Component)
public:
    static constexpr int DefaultLayerMask = (1 << 0) | (1 << 6) | (1 << 16);
    static constexpr int DefaultObstacleLayerMask = (1 << 6) | (1 << 16);
    static constexpr int DefaultBreakableLayerMask = 1 << 16;

    NavMeshSurface();
    ~NavMeshSurface() override;

    static void Reflect(TypeBuilder<NavMeshSurface>& t)
    {
        t.Field("_agentRadius", &NavMeshSurface::_agentRadius)
            .Field("_agentHeight", &NavMeshSurface::_agentHeight)
            .Field("_cellSize", &NavMeshSurface::_cellSize)
            .Field("_cellHeight", &NavMeshSurface::_cellHeight)
            .Field("_maxClimb", &NavMeshSurface::_maxClimb)
            .Field("_maxSlope", &NavMeshSurface::_maxSlope)
            .Field("_layerMask", &NavMeshSurface::_layerMask)
            .Field("_obstacleLayerMask", &NavMeshSurface::_obstacleLayerMask)
            .Field("_breakableLayerMask", &NavMeshSurface::_breakableLayerMask)
            .Field("_useCache", &NavMeshSurface::_useCache)
            .Method("Build", &NavMeshSurface::Build);
    }

    /// Gathers, bakes or loads, and installs the mesh now. False when no mesh could be made.
    bool Build();

    /// The bake settings from the reflected fields (the rest at their defaults).
    NavMeshBuildSettings GetBuildSettings() const;
    /// Sets the agent radius and height, cell size and height, climb and slope fields.
    void SetBuildSettings(const NavMeshBuildSettings& settings);
    NavMeshLayerRoles GetLayerRoles() const;
    void SetLayerRoles(const NavMeshLayerRoles& roles);
    bool GetUseCache() const { return _useCache; }
    void SetUseCache(bool useCache) { _useCache = useCache; }
    /// "navmesh_<scene>.bin", the scene name reduced to letters, digits, '-' and '_'.
    std::string CacheFileName() const;

    /// Whether the last Build read the mesh from the cache file instead of baking.
    bool WasLoadedFromCache() const { return _fromCache; }
    /// Colliders that went into the last Build, breakables included.
    int SourceColliderCount() const { return _sourceColliders; }
    /// Breakable colliders currently carved into the mesh.
    int CarvedBreakableCount() const;

    void Awake() override;
    /// Carves breakables in and out as their colliders come and go.
    void Update() override;
    void OnDestroy() override;

private:
    struct Carved {
        NavMeshBreakable Source;
        NavObstacleId Obstacle;
    };
    std::string Describe() const;
    bool OwnsInstalledMesh() const;

    float _agentRadius = NavMeshBuildSettings{}.AgentRadius;   ///< metres walls are kept from the walkable area
    float _agentHeight = NavMeshBuildSettings{}.AgentHeight;   ///< metres of head room
    float _cellSize = NavMeshBuildSettings{}.CellSize;         ///< metres, horizontal detail
    float _cellHeight = NavMeshBuildSettings{}.CellHeight;     ///< metres, vertical detail (how high agents may float)
    float _maxClimb = NavMeshBuildSettings{}.AgentMaxClimb;    ///< metres, highest step
    float _maxSlope = NavMeshBuildSettings{}.AgentMaxSlope;    ///< degrees, steepest floor
    int _layerMask = DefaultLayerMask;                         ///< layers whose colliders count
    int _obstacleLayerMask = DefaultObstacleLayerMask;         ///< of those, never walked on
    int _breakableLayerMask = DefaultBreakableLayerMask;       ///< of those, carved while standing
    bool _useCache = true;                                     ///< read and write the cache file

    NavMesh* _installed = nullptr;          ///< the mesh this surface put in the system (not owned)
    std::uint64_t _installedGeneration = 0; ///< the system's mesh generation when it did
    std::vector<Carved> _breakables;
    bool _fromCache = false;
    int _sourceColliders = 0;
};

} // namespace ef
