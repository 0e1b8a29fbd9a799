#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/navigation/NavAgentId.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavPathStatus.h"

#include <cstdint>

namespace ef {

class NavCrowd;
class NavigationSystem;

/// A character that walks the scene's navigation mesh: give it a destination and it follows a
/// path there, avoiding other agents, braking to halt at its stopping distance. It is a thin
/// handle on one agent of the NavigationSystem's shared crowd.
///
/// Life: while enabled and active it is in the crowd, placed on the mesh at its node's position
/// (OnEnable); disabling it leaves the crowd and drops its path. Until the scene's mesh exists
/// (a NavMeshSurface installs it at level load) the agent waits off the crowd: getters read
/// zero / false / Invalid, and a destination set meanwhile is kept and requested when it joins
/// (PathPending reads true until then). A path that ends short of its destination (Partial) is
/// tried again whenever obstacles change the mesh, so a guard blocked by scenery goes on once it
/// breaks.
///
/// Node: with UpdatePosition set (the default) the node is moved to the simulated position each
/// frame, and a node moved by game code in between carries the agent along (small moves slide
/// along the mesh, jumps warp). With UpdatePosition off the agent is still simulated but never
/// touches the node: the game reads GetNextPosition and moves the node itself. UpdateRotation
/// does the same for the heading (yaw only, turning at the angular speed).
///
/// Units: metres, seconds, degrees. Main thread only.
class NavMeshAgent final : public Component {
    EF_COMPONENT(NavMeshAgent, Component)
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& t)
    {
        t.Field("_speed", &NavMeshAgent::_speed)
            .Field("_acceleration", &NavMeshAgent::_acceleration)
            .Field("_angularSpeed", &NavMeshAgent::_angularSpeed)
            .Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance)
            .Field("_avoidancePriority", &NavMeshAgent::_avoidancePriority)
            .Field("_radius", &NavMeshAgent::_radius)
            .Field("_height", &NavMeshAgent::_height)
            .Field("_updatePosition", &NavMeshAgent::_updatePosition)
            .Field("_updateRotation", &NavMeshAgent::_updateRotation)
            .Method("ResetPath", &NavMeshAgent::ResetPath);
    }

    /// Asks for a path to the mesh point nearest `destination`; it is computed over the next
    /// frames (PathPending meanwhile). False, with the path dropped and status Invalid, when the
    /// agent is off the mesh or no mesh lies near the destination.
    bool SetDestination(const Vector3& destination);
    /// The last destination, on the mesh.
    Vector3 GetDestination() const;
    /// Drops the path; the agent brakes to a halt.
    void ResetPath();
    /// Teleports the agent to the mesh point nearest `position`, dropping its path; with
    /// UpdatePosition the node goes there at once. False when no mesh lies near.
    bool Warp(const Vector3& position);

    /// A stopped agent keeps its path but brakes to a halt until released.
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool stopped);
    bool PathPending() const;
    /// Whether the path reaches the destination (Complete), ends short of it (Partial) or there
    /// is none (Invalid).
    NavPathStatus GetPathStatus() const;
    /// True from the moment a path exists until the agent reaches its end or it is reset; an
    /// agent halted at its stopping distance still has it.
    bool HasPath() const;
    /// Metres along the path; 0 without one, infinity while it is being computed.
    float GetRemainingDistance() const;
    bool IsOnNavMesh() const;

    Vector3 GetVelocity() const;        ///< metres per second, after avoidance and acceleration
    Vector3 GetDesiredVelocity() const; ///< metres per second, what the path asks for
    /// The simulated position (where the node goes with UpdatePosition); the node's position
    /// while the agent is off the crowd.
    Vector3 GetNextPosition() const;
    /// For games that move the node themselves: moves the simulated agent there along the mesh
    /// (never through a wall), keeping its path.
    void SetNextPosition(const Vector3& position);

    float GetSpeed() const { return _speed; }
    void SetSpeed(float metresPerSecond);
    float GetAcceleration() const { return _acceleration; }
    void SetAcceleration(float metresPerSecondSquared);
    float GetAngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float GetStoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float metres);
    /// 0 (most important) to 99; the less important of two agents gives way more.
    int GetAvoidancePriority() const { return _avoidancePriority; }
    void SetAvoidancePriority(int priority);
    float GetRadius() const { return _radius; }
    void SetRadius(float metres);
    float GetHeight() const { return _height; }
    void SetHeight(float metres);
    bool GetUpdatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool value);
    bool GetUpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value);

    /// The crowd agent behind this component; none while off the crowd.
    NavAgentId GetAgentId() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavAgentParams Params() const;
    void PushParams();
    bool InCrowd() const { return _crowd != nullptr; }

    // Called by the system.
    void JoinCrowd(NavCrowd& crowd);
    void LeaveCrowd();
    void FollowMovedNode();
    void MoveNode();
    void RetryPartialPath();

    float _speed = NavAgentParams{}.Speed;                         ///< metres per second
    float _acceleration = NavAgentParams{}.Acceleration;           ///< metres per second squared
    float _angularSpeed = NavAgentParams{}.AngularSpeed;           ///< degrees per second
    float _stoppingDistance = NavAgentParams{}.StoppingDistance;   ///< metres
    int _avoidancePriority = NavAgentParams{}.AvoidancePriority;   ///< 0..99
    float _radius = NavAgentParams{}.Radius;                       ///< metres
    float _height = NavAgentParams{}.Height;                       ///< metres
    bool _updatePosition = true;
    bool _updateRotation = true;

    bool _isStopped = false;
    bool _destinationWaiting = false; ///< set before the agent could join a crowd
    // The destination asked for, until the agent is reset, warped or leaves the crowd: a path
    // that fell short of it is tried again when the mesh changes (scenery broke, a door opened).
    bool _errand = false;
    Vector3 _requestedDestination{0.0f};

    NavigationSystem* _system = nullptr; ///< while enabled
    int _systemIndex = -1;
    NavCrowd* _crowd = nullptr;          ///< while in the system's crowd
    NavAgentId _id;
    // The node pose this agent last wrote or read, to tell game moves from its own.
    std::uint64_t _nodeVersion = 0;
    Vector3 _writtenPosition{0.0f};
    float _writtenYaw = 0.0f;
};

} // namespace ef
