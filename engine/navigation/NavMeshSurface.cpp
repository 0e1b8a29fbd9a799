/*
 * Bakes or loads a navigation mesh from the scene's colliders, then keeps its breakable ones
 * carved in step with what still stands. Build collects the sources, makes the mesh and moves it
 * into the NavigationSystem, keeping a raw pointer and the system's generation number. The system
 * owns the mesh and may drop it at any time, so Update, OnDestroy and CarvedBreakableCount go
 * through OwnsInstalledMesh before they act on it. Build can run again; it starts by forgetting
 * the previous breakables.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cctype>

namespace ef {

EF_REGISTER_COMPONENT(NavMeshSurface)

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Awake() { Build(); }

void NavMeshSurface::OnDestroy()
{
    // A level without its surface has no navigation; a newer mesh (the next scene's) stays.
    NavigationSystem* system = NavigationSystem::Find();
    if (system && OwnsInstalledMesh()) {
        system->SetNavMesh(nullptr);
    }
    _installed = nullptr;
    _breakables.clear();
}

NavMeshBuildSettings NavMeshSurface::GetBuildSettings() const
{
    NavMeshBuildSettings s;
    s.AgentRadius = _agentRadius;
    s.AgentHeight = _agentHeight;
    s.CellSize = _cellSize;
    s.CellHeight = _cellHeight;
    s.AgentMaxClimb = _maxClimb;
    s.AgentMaxSlope = _maxSlope;
    return s;
}

void NavMeshSurface::SetBuildSettings(const NavMeshBuildSettings& settings)
{
    _agentRadius = settings.AgentRadius;
    _agentHeight = settings.AgentHeight;
    _cellSize = settings.CellSize;
    _cellHeight = settings.CellHeight;
    _maxClimb = settings.AgentMaxClimb;
    _maxSlope = settings.AgentMaxSlope;
}

NavMeshLayerRoles NavMeshSurface::GetLayerRoles() const
{
    return {_layerMask, _obstacleLayerMask, _breakableLayerMask};
}

void NavMeshSurface::SetLayerRoles(const NavMeshLayerRoles& roles)
{
    _layerMask = roles.Layers;
    _obstacleLayerMask = roles.ObstacleLayers;
    _breakableLayerMask = roles.BreakableLayers;
}

std::string NavMeshSurface::CacheFileName() const
{
    std::string scene = Engine::Current().ActiveScene().name;
    if (scene.empty()) {
        scene = GetGameObject()->GetName(); // a scene built in code, without a name
    }
    // Scene names come from level files: keep the file name plain whatever they hold.
    for (char& c : scene) {
        // The cast matters because isalnum is undefined for negative char values, which non-ASCII
        // bytes can be. A scene named "Level 1/b" gives "navmesh_Level_1_b.bin".
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            c = '_';
        }
    }
    return "navmesh_" + scene + ".bin";
}

std::string NavMeshSurface::Describe() const
{
    return "NavMeshSurface on '" + GetGameObject()->GetName() + "' in scene '" + Engine::Current().ActiveScene().name +
           "'";
}

// Comparing pointers is not enough: a later mesh may be allocated at the address of a freed one.
// The generation rises with every SetNavMesh, so it tells the two apart.
bool NavMeshSurface::OwnsInstalledMesh() const
{
    const NavigationSystem* system = NavigationSystem::Find();
    return _installed && system && system->GetNavMesh() == _installed &&
           system->GetMeshGeneration() == _installedGeneration;
}

bool NavMeshSurface::Build()
{
    NavigationSystem& system = NavigationSystem::Get();
    // Old obstacle handles belong to the previous mesh, so they are dropped here and must not be
    // used on the new one.
    _breakables.clear();
    _fromCache = false;
    NavMeshSources sources = NavMeshSourceCollector::Collect(Engine::Current(), GetLayerRoles());
    _sourceColliders = sources.ColliderCount;

    const NavMeshBuildSettings settings = GetBuildSettings();
    NavMeshBakeResult result = _useCache
                                   ? NavMesh::LoadOrBake(sources.Input, settings, Paths::DataFile(CacheFileName()))
                                   : NavMesh::Bake(sources.Input, settings);
    if (!result) {
        Log::Error(Describe() + ": no navigation mesh from " + std::to_string(_sourceColliders) +
                   " colliders. " + result.Message);
        // A failed rebuild also takes down the mesh this surface installed earlier, but leaves one
        // that was installed by someone else.
        if (OwnsInstalledMesh()) {
            system.SetNavMesh(nullptr);
        }
        _installed = nullptr;
        return false;
    }
    if (!result.Message.empty()) {
        Log::Info(Describe() + ": " + result.Message);
    }
    _fromCache = result.FromCache;
    // Take the pointer before the move below empties result.Mesh.
    _installed = result.Mesh.get();
    system.SetNavMesh(std::move(result.Mesh));
    // Read this only after SetNavMesh, which raises the number; an earlier value would make
    // OwnsInstalledMesh false and stop all carving.
    _installedGeneration = system.GetMeshGeneration();
    for (NavMeshBreakable& breakable : sources.Breakables) {
        _breakables.push_back({std::move(breakable), {}});
    }
    Update(); // what stands now is carved before anyone plans a path
    return true;
}

void NavMeshSurface::Update()
{
    if (!OwnsInstalledMesh()) {
        return;
    }
    for (Carved& carved : _breakables) {
        const Collider* collider = carved.Source.Source.Get();
        const bool standing = collider && collider->IsActiveAndEnabled() && !collider->IsDestroyPending();
        // The handle doubles as the carved flag, so an obstacle is added or removed only when the
        // collider's state changes. If no handle comes back, the next Update tries again.
        if (standing && carved.Obstacle.IsNone()) {
            const NavMeshCarveBox& box = carved.Source.Box;
            carved.Obstacle = _installed->AddBoxObstacle(box.Centre, box.HalfExtents, box.Yaw);
        } else if (!standing && !carved.Obstacle.IsNone()) {
            _installed->RemoveObstacle(carved.Obstacle);
            carved.Obstacle = {};
        }
    }
}

int NavMeshSurface::CarvedBreakableCount() const
{
    if (!OwnsInstalledMesh()) {
        return 0;
    }
    return static_cast<int>(std::count_if(_breakables.begin(), _breakables.end(),
                                          [](const Carved& c) { return !c.Obstacle.IsNone(); }));
}

} // namespace ef
