#pragma once

#include "engine/navigation/NavAgentId.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavCrowdSettings.h"
#include "engine/navigation/NavPathStatus.h"

#include <glm/glm.hpp>

#include <memory>

class dtCrowd;

namespace ef {

class NavMesh;

/// Agents walking a NavMesh together: each follows its path, avoids the others and turns toward
/// where it goes. World space, metres, seconds, degrees (yaw 0 looks along +Z, 90 along +X).
///
/// Per-agent calls take a NavAgentId; with a removed agent's id they do nothing and getters
/// return zero, false or Invalid.
/// Threads: main thread only, like the mesh's obstacle calls. Per frame: NavMesh::UpdateObstacles,
/// then Update, then read the agents.
/// Lifetime: the mesh must outlive the crowd.
class NavCrowd {
public:
    explicit NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Adds an agent at the mesh point nearest to `position`. If there is no mesh within the
    /// search extents the agent is added off the mesh (IsOnNavMesh false) and stands still until
    /// warped onto it. Returns "none" when the crowd is full.
    NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params = {}, float yawDegrees = 0.0f);
    bool RemoveAgent(NavAgentId id);
    bool IsValid(NavAgentId id) const;
    int AgentCount() const;

    /// Steps every agent by `deltaTime` seconds (nothing happens for 0 or less).
    void Update(float deltaTime);

    /// Asks for a path to the mesh point nearest `destination`; the path is computed during the
    /// following Updates (PathPending meanwhile). False, with PathStatus Invalid and the old path
    /// dropped, when the agent is off the mesh or there is no mesh near the destination.
    bool SetDestination(NavAgentId id, glm::vec3 destination);
    /// Drops the path; the agent brakes to a halt.
    void ResetPath(NavAgentId id);
    /// Teleports the agent to the mesh point nearest `position`, dropping its path and velocity.
    /// False (and the agent stays) when there is no mesh near `position`.
    bool Warp(NavAgentId id, glm::vec3 position);
    /// For owners that move their node themselves (UpdatePosition false): moves the simulated
    /// agent to where the node went, sliding along the mesh (it never crosses a wall) and keeping
    /// its path. Meant for the small moves of one frame; use Warp to teleport.
    bool SetNextPosition(NavAgentId id, glm::vec3 position);
    /// A stopped agent keeps its path but brakes to a halt until released.
    void SetStopped(NavAgentId id, bool stopped);
    bool IsStopped(NavAgentId id) const;

    NavAgentParams Params(NavAgentId id) const;
    bool SetParams(NavAgentId id, const NavAgentParams& params);
    void SetSpeed(NavAgentId id, float metresPerSecond);
    void SetStoppingDistance(NavAgentId id, float metres);
    void SetAvoidancePriority(NavAgentId id, int priority);
    void SetUpdatePosition(NavAgentId id, bool value);
    void SetUpdateRotation(NavAgentId id, bool value);

    /// The simulated position, on the mesh.
    glm::vec3 Position(NavAgentId id) const;
    /// Heading in degrees (-180..180], turning toward the velocity at AngularSpeed.
    float Yaw(NavAgentId id) const;
    void SetYaw(NavAgentId id, float yawDegrees);
    glm::vec3 Velocity(NavAgentId id) const;        ///< metres per second, after avoidance and acceleration
    glm::vec3 DesiredVelocity(NavAgentId id) const; ///< metres per second, what the path asks for
    glm::vec3 Destination(NavAgentId id) const;     ///< the last destination, projected onto the mesh

    /// True from the moment a path exists until the agent reaches its end or the path is reset.
    /// An agent halted at its stopping distance still has its path.
    bool HasPath(NavAgentId id) const;
    /// True while the path to the last destination is being computed.
    bool PathPending(NavAgentId id) const;
    /// Status of the last path computed (Complete before any).
    NavPathStatus PathStatus(NavAgentId id) const;
    /// Metres along the path to its end; 0 without a path, infinity while the path is pending.
    float RemainingDistance(NavAgentId id);
    bool IsOnNavMesh(NavAgentId id) const;

    /// The underlying Detour crowd, for debug drawing and comparisons.
    dtCrowd* DetourCrowd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace ef
