/*
 * Owns the current mesh and crowd, and keeps the registered agents and obstacles attached to them.
 * Components may register before a mesh exists: SetNavMesh joins those already listed, while
 * AddAgent and AddObstacle join latecomers at once. Mesh and crowd are created and dropped
 * together, so a check on either one covers both. The lists hold plain pointers, and each
 * component stores its own slot in them.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace ef {

namespace {

// Levels hold a few dozen guards, the stress office two hundred; non-carving obstacles
// take crowd places too.
constexpr int DefaultMaxAgents = 256;

} // namespace

// Removes in constant time, without keeping order. From [A, B, C], removing A moves C to slot 0,
// sets C's index to 0 and shortens the list. A member that is not in the slot it names is ignored,
// so removing twice is harmless.
template <typename T>
void NavigationSystem::RemoveFromList(std::vector<T*>& list, T& member)
{
    const int i = member._systemIndex;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(i)] != &member) {
        return;
    }
    list[static_cast<std::size_t>(i)] = list.back();
    list[static_cast<std::size_t>(i)]->_systemIndex = i;
    list.pop_back();
    // Must come last: when the member is itself the final entry, the lines above have just written
    // its old slot back.
    member._systemIndex = -1;
}

NavigationSystem::NavigationSystem() { _crowdSettings.MaxAgents = DefaultMaxAgents; }

NavigationSystem::~NavigationSystem()
{
    // Components that outlive the system must not call back into it.
    for (NavMeshAgent* agent : _agents) {
        agent->_crowd = nullptr;
        agent->_id = {};
        agent->_system = nullptr;
        agent->_systemIndex = -1;
    }
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->_mesh = nullptr;
        obstacle->_crowd = nullptr;
        obstacle->_obstacle = {};
        obstacle->_blocker = {};
        obstacle->_system = nullptr;
        obstacle->_systemIndex = -1;
    }
}

NavigationSystem& NavigationSystem::Get()
{
    Engine& engine = Engine::Current();
    if (auto* system = engine.GetSystem<NavigationSystem>()) {
        return *system;
    }
    return *engine.CreateSystem<NavigationSystem>();
}

NavigationSystem* NavigationSystem::Find()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<NavigationSystem>() : nullptr;
}

// Components let go first, while the crowd and mesh they point to still exist. The crowd goes
// before the mesh it was built on.
void NavigationSystem::DropCrowd()
{
    for (NavMeshAgent* agent : _agents) {
        agent->LeaveCrowd();
    }
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->Leave();
    }
    _crowd.reset();
    _mesh.reset();
}

void NavigationSystem::SetNavMesh(std::unique_ptr<NavMesh> mesh)
{
    DropCrowd();
    // Counts removals too, so a surface sees that its mesh is gone even when nothing replaces it.
    ++_meshGeneration;
    if (!mesh) {
        return;
    }
    _mesh = std::move(mesh);
    _crowd = std::make_unique<NavCrowd>(*_mesh, _crowdSettings);
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->Join(*_mesh, *_crowd);
    }
    for (NavMeshAgent* agent : _agents) {
        agent->JoinCrowd(*_crowd);
    }
}

void NavigationSystem::Step(float deltaTime)
{
    if (!_crowd) {
        return;
    }
    for (NavMeshAgent* agent : _agents) {
        agent->FollowMovedNode();
    }
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->FollowNode();
    }
    // Retrying waits until the last pending tile is done. With ten tiles queued and four rebuilt
    // per step, partial paths are retried on the third step only.
    const bool meshChanged = _mesh->UpdateObstacles(_maxTileRebuilds) > 0 && _mesh->ObstaclesUpToDate();
    if (meshChanged) {
        for (NavMeshAgent* agent : _agents) {
            agent->RetryPartialPath();
        }
    }
    _crowd->Update(deltaTime);
    for (NavMeshObstacle* obstacle : _obstacles) {
        obstacle->HoldBlocker();
    }
    for (NavMeshAgent* agent : _agents) {
        agent->MoveNode();
    }
}

void NavigationSystem::AfterUpdate() { Step(Time::DeltaTime()); }

void NavigationSystem::SceneUnloading() { SetNavMesh(nullptr); }

void NavigationSystem::AddAgent(NavMeshAgent& agent)
{
    // A slot of zero or more means already registered, so a second call does nothing.
    if (agent._systemIndex >= 0) {
        return;
    }
    agent._systemIndex = static_cast<int>(_agents.size());
    _agents.push_back(&agent);
    if (_crowd) {
        agent.JoinCrowd(*_crowd);
    }
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent)
{
    agent.LeaveCrowd();
    RemoveFromList(_agents, agent);
}

void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle)
{
    if (obstacle._systemIndex >= 0) {
        return;
    }
    obstacle._systemIndex = static_cast<int>(_obstacles.size());
    _obstacles.push_back(&obstacle);
    if (_mesh) {
        obstacle.Join(*_mesh, *_crowd);
    }
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle)
{
    obstacle.Leave();
    RemoveFromList(_obstacles, obstacle);
}

} // namespace ef
