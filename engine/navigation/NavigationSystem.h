#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/navigation/NavCrowdSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ef {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;

/// The navigation of the current scene: its NavMesh (installed by the level's NavMeshSurface),
/// one NavCrowd on it shared by every NavMeshAgent, and the dynamic obstacles of the
/// NavMeshObstacle components. It installs itself in the current engine on first use.
///
/// Each frame, in the AfterUpdate phase (after the Update hooks and routines, before animation
/// and LateUpdate), Step runs:
///   1. agents whose node was moved by game code since the last step follow it;
///   2. obstacles that moved past their threshold are carved again;
///   3. the mesh rebuilds up to MaxTileRebuildsPerFrame tiles touched by obstacle changes; once
///      it is up to date, agents whose path fell short of their destination try again;
///   4. the crowd steps by the frame's scaled time (nothing moves at time scale 0);
///   5. agents with UpdatePosition / UpdateRotation set move their node.
/// AfterUpdate is the spot where destinations set in this frame's Update hooks and routines are
/// already requested, and where nodes have their new pose before animation, LateUpdate (the
/// camera, the vision cones) and rendering read it. Game code that follows an agent from a
/// physics-step routine reads the previous frame's step, which is what smoothing wants anyway.
///
/// On SceneUnloading the mesh and crowd are dropped; agents and obstacles that survive the load
/// join the next scene's mesh when it is installed. Main thread only.
class NavigationSystem final : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    /// The current engine's system, created on first use.
    static NavigationSystem& Get();
    /// The current engine's system if there is one (never creates it).
    static NavigationSystem* Find();

    /// Replaces the mesh (null: no navigation) and makes a fresh crowd on it: every enabled agent
    /// joins it at its node's position and every enabled obstacle is added to it.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* GetNavMesh() const { return _mesh.get(); }
    /// Bumped by every SetNavMesh: tells a caller whether the mesh it installed is still the one.
    std::uint64_t GetMeshGeneration() const { return _meshGeneration; }
    /// The shared crowd; null while there is no mesh.
    NavCrowd* GetCrowd() const { return _crowd.get(); }

    /// Capacity of the crowds made from now on (agents and non-carving obstacles share it).
    const NavCrowdSettings& GetCrowdSettings() const { return _crowdSettings; }
    void SetCrowdSettings(const NavCrowdSettings& settings) { _crowdSettings = settings; }
    /// Tile rebuilds per frame for obstacle changes; each costs about a millisecond on a phone,
    /// so a small budget spreads a burst (a shattered room) over a few frames.
    int GetMaxTileRebuildsPerFrame() const { return _maxTileRebuilds; }
    void SetMaxTileRebuildsPerFrame(int tiles) { _maxTileRebuilds = tiles < 1 ? 1 : tiles; }

    /// One navigation step of `deltaTime` scaled seconds (what AfterUpdate runs each frame).
    void Step(float deltaTime);

    void AfterUpdate() override;
    void SceneUnloading() override;

    // --- Used by the components ---
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    int RegisteredAgentCount() const { return static_cast<int>(_agents.size()); }
    int RegisteredObstacleCount() const { return static_cast<int>(_obstacles.size()); }

private:
    void DropCrowd();
    // Swap-removal from a list whose members know their slot.
    template <typename T>
    static void RemoveFromList(std::vector<T*>& list, T& member);

    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd; // declared after the mesh: destroyed before it
    NavCrowdSettings _crowdSettings;
    int _maxTileRebuilds = 4;
    std::uint64_t _meshGeneration = 0;
    // Enabled components; each knows its slot for swap-removal.
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
};

} // namespace ef
