/*
 * Ties a scene node to one agent of a shared crowd and keeps the two poses in step. Between
 * OnEnable and OnDisable the component is registered with the navigation system, but only
 * JoinCrowd gives it an agent, so calls have a fallback for when _crowd is null. FollowMovedNode
 * carries moves made by game code into the crowd, and MoveNode writes the simulated pose back to
 * the node. Both rely on the stored node version and last written pose to tell the game's changes
 * from the component's own. A destination set before joining waits in _requestedDestination.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ef {

EF_REGISTER_COMPONENT(NavMeshAgent)

namespace {

// A node moved by game code farther than this from the simulated agent, seen from above, is
// taken as a teleport (warp); closer moves slide the agent along the mesh.
constexpr float MinJumpDistance = 0.5f;
// Smaller differences between node and agent are rounding, not a move.
constexpr float PositionTolerance = 1e-3f;
// Degrees. Reading a yaw back out of a quaternion rounds it, and without this slack that rounding
// would count as a turn made by the game.
constexpr float YawTolerance = 0.01f;

// Heading in degrees, -180 to 180. Passing x before z to atan2 puts 0 along +Z: a forward of (1,
// 0, 0) gives atan2(1, 0), which is 90.
float YawOf(const Quaternion& rotation)
{
    const Vector3 forward = rotation * Vec3::Forward;
    if (std::abs(forward.x) < Math::Epsilon && std::abs(forward.z) < Math::Epsilon) {
        return 0.0f; // looking straight up or down: no heading
    }
    return std::atan2(forward.x, forward.z) * Math::Rad2Deg;
}

// Ignores height, so a node lifted 3 m straight up has moved 0 m by this measure.
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace

NavMeshAgent::NavMeshAgent() = default;

// OnDisable clears _system, so an agent that was already disabled is not removed a second time
// here.
NavMeshAgent::~NavMeshAgent()
{
    if (_system) {
        _system->RemoveAgent(*this);
    }
}

void NavMeshAgent::OnEnable()
{
    _system = &NavigationSystem::Get();
    _system->AddAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    if (_system) {
        _system->RemoveAgent(*this);
    }
    _system = nullptr;
    _destinationWaiting = false;
}

NavAgentParams NavMeshAgent::Params() const
{
    NavAgentParams p;
    p.Radius = _radius;
    p.Height = _height;
    p.Speed = _speed;
    p.Acceleration = _acceleration;
    p.AngularSpeed = _angularSpeed;
    p.StoppingDistance = _stoppingDistance;
    p.AvoidancePriority = _avoidancePriority;
    p.UpdatePosition = _updatePosition;
    p.UpdateRotation = _updateRotation;
    return p;
}

// Sends the whole set after a single change. Off the crowd the fields are just stored, and
// JoinCrowd passes them on later.
void NavMeshAgent::PushParams()
{
    if (_crowd) {
        _crowd->SetParams(_id, Params());
    }
}

// --- Crowd membership, driven by the system ---

void NavMeshAgent::JoinCrowd(NavCrowd& crowd)
{
    const Transform* node = GetTransform();
    const Vector3 position = node->GetPosition();
    const float yaw = YawOf(node->GetRotation());
    _id = crowd.AddAgent(position, Params(), yaw);
    // On a full crowd _crowd stays null and a waiting destination stays waiting, so a later join
    // can still request it.
    if (_id.IsNone()) {
        Log::Warning("NavMeshAgent on '" + GetGameObject()->GetName() + "': the crowd is full (" +
                     std::to_string(crowd.AgentCount()) + " agents); this agent stays where it is. Raise MaxAgents "
                     "in the NavigationSystem's crowd settings.");
        return;
    }
    _crowd = &crowd;
    // SetStopped may have been called before there was an agent to tell, so the stored flag is
    // applied on joining.
    crowd.SetStopped(_id, _isStopped);
    // The node is taken as last written at its own pose, so the first MoveNode puts it on the mesh.
    _writtenYaw = yaw;
    _writtenPosition = position;
    _nodeVersion = node->Version();
    if (_destinationWaiting) {
        _destinationWaiting = false;
        _errand = crowd.SetDestination(_id, _requestedDestination);
    }
}

// The agent is removed while _id still names it; clearing the fields first would lose the handle.
void NavMeshAgent::LeaveCrowd()
{
    if (_crowd) {
        _crowd->RemoveAgent(_id);
    }
    _crowd = nullptr;
    _id = {};
    _errand = false;
}

void NavMeshAgent::RetryPartialPath()
{
    // Skips a path still being computed, so frequent mesh changes do not restart the search. The
    // result of the new request is not stored: _errand stays set and the next mesh change may try
    // again.
    if (_crowd && _errand && _crowd->PathStatus(_id) == NavPathStatus::Partial && !_crowd->PathPending(_id)) {
        _crowd->SetDestination(_id, _requestedDestination);
    }
}

// Has to run before MoveNode in a frame: MoveNode stores the node's current version, after which
// an unread game move would no longer be noticed.
void NavMeshAgent::FollowMovedNode()
{
    Transform* node = GetTransform();
    if (!_crowd || node->Version() == _nodeVersion) {
        return;
    }
    if (_updatePosition) {
        const Vector3 target = node->GetPosition();
        const Vector3 simulated = _crowd->Position(_id);
        // Full 3D distance decides whether the node moved at all, flat distance whether it jumped.
        // With a radius of 0.8 the jump limit is 0.8 m, so a 0.6 m sidestep slides while a 1 m one
        // warps.
        if (glm::distance(target, simulated) > PositionTolerance) {
            if (FlatDistance(target, simulated) > std::max(MinJumpDistance, _radius)) {
                // A teleport keeps the agent's errand, as a walk would.
                const bool going = _crowd->HasPath(_id) || _crowd->PathPending(_id);
                // Read before the warp, because warping drops the path.
                const Vector3 destination = _crowd->Destination(_id);
                if (_crowd->Warp(_id, target) && going) {
                    _crowd->SetDestination(_id, destination);
                }
            } else {
                _crowd->SetNextPosition(_id, target);
            }
            // Off the mesh the warp fails: the node stays where the game put it until the agent walks.
            _writtenPosition = _crowd->Position(_id);
        }
    }
    if (_updateRotation) {
        const float yaw = YawOf(node->GetRotation());
        // Compared as an angle difference, so that 180 and -180 count as the same heading. When
        // _writtenYaw is NaN the test is false and the simulated heading wins.
        if (std::abs(Math::DeltaAngle(yaw, _writtenYaw)) > YawTolerance) {
            _crowd->SetYaw(_id, yaw);
            _writtenYaw = _crowd->Yaw(_id);
        }
    }
    _nodeVersion = node->Version();
}

void NavMeshAgent::MoveNode()
{
    if (!_crowd) {
        return;
    }
    Transform* node = GetTransform();
    if (_updatePosition) {
        const Vector3 position = _crowd->Position(_id);
        // Writes only on change, so an agent standing still does not raise the node's version
        // every frame.
        if (position != _writtenPosition) {
            node->SetPosition(position);
            _writtenPosition = position;
        }
    }
    if (_updateRotation) {
        const float yaw = _crowd->Yaw(_id);
        // Written as a negated equality because NaN equals nothing: after SetUpdateRotation stores
        // NaN, this branch is certain to run.
        if (!(yaw == _writtenYaw)) {
            node->SetRotation(Math::Euler(0.0f, yaw, 0.0f));
            _writtenYaw = yaw;
        }
    }
    // Taken after the writes above, so FollowMovedNode does not mistake them for moves by the
    // game.
    _nodeVersion = node->Version();
}

// --- Paths ---

bool NavMeshAgent::SetDestination(const Vector3& destination)
{
    _requestedDestination = destination;
    if (_crowd) {
        _errand = _crowd->SetDestination(_id, destination);
        return _errand;
    }
    if (!_system) {
        return false; // disabled: not in any crowd
    }
    // True here means only that the request was accepted. JoinCrowd passes it on, and the crowd
    // may still turn it down then.
    _destinationWaiting = true;
    return true;
}

Vector3 NavMeshAgent::GetDestination() const
{
    if (_crowd) {
        return _crowd->Destination(_id);
    }
    return _destinationWaiting ? _requestedDestination : GetTransform()->GetPosition();
}

void NavMeshAgent::ResetPath()
{
    _destinationWaiting = false;
    _errand = false;
    if (_crowd) {
        _crowd->ResetPath(_id);
    }
}

bool NavMeshAgent::Warp(const Vector3& position)
{
    // A failed warp changes nothing here: a waiting destination or a running errand survives it.
    if (!_crowd || !_crowd->Warp(_id, position)) {
        return false;
    }
    _destinationWaiting = false;
    _errand = false;
    if (_updatePosition) {
        Transform* node = GetTransform();
        // The crowd's position is used, not the argument, since the agent lands on the nearest
        // mesh point.
        _writtenPosition = _crowd->Position(_id);
        node->SetPosition(_writtenPosition);
        _nodeVersion = node->Version();
    }
    return true;
}

void NavMeshAgent::SetStopped(bool stopped)
{
    _isStopped = stopped;
    if (_crowd) {
        _crowd->SetStopped(_id, stopped);
    }
}

bool NavMeshAgent::PathPending() const { return _crowd ? _crowd->PathPending(_id) : _destinationWaiting; }

NavPathStatus NavMeshAgent::GetPathStatus() const
{
    return _crowd ? _crowd->PathStatus(_id) : NavPathStatus::Invalid;
}

bool NavMeshAgent::HasPath() const { return _crowd && _crowd->HasPath(_id); }

float NavMeshAgent::GetRemainingDistance() const
{
    if (_crowd) {
        return _crowd->RemainingDistance(_id);
    }
    // Infinity while a destination waits keeps a test such as "remaining < 1" from reporting
    // arrival before the agent has set off.
    return _destinationWaiting ? std::numeric_limits<float>::infinity() : 0.0f;
}

bool NavMeshAgent::IsOnNavMesh() const { return _crowd && _crowd->IsOnNavMesh(_id); }

Vector3 NavMeshAgent::GetVelocity() const { return _crowd ? _crowd->Velocity(_id) : Vec3::Zero; }

Vector3 NavMeshAgent::GetDesiredVelocity() const { return _crowd ? _crowd->DesiredVelocity(_id) : Vec3::Zero; }

Vector3 NavMeshAgent::GetNextPosition() const
{
    return _crowd ? _crowd->Position(_id) : GetTransform()->GetPosition();
}

void NavMeshAgent::SetNextPosition(const Vector3& position)
{
    if (_crowd) {
        _crowd->SetNextPosition(_id, position);
    }
}

// --- Settings ---

void NavMeshAgent::SetSpeed(float metresPerSecond)
{
    _speed = metresPerSecond;
    PushParams();
}

void NavMeshAgent::SetAcceleration(float metresPerSecondSquared)
{
    _acceleration = metresPerSecondSquared;
    PushParams();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond)
{
    _angularSpeed = degreesPerSecond;
    PushParams();
}

void NavMeshAgent::SetStoppingDistance(float metres)
{
    _stoppingDistance = metres;
    PushParams();
}

void NavMeshAgent::SetAvoidancePriority(int priority)
{
    // Out-of-range values are pulled to the nearest end: 150 becomes 99 and -5 becomes 0.
    _avoidancePriority = std::clamp(priority, 0, 99);
    PushParams();
}

void NavMeshAgent::SetRadius(float metres)
{
    _radius = metres;
    PushParams();
}

void NavMeshAgent::SetHeight(float metres)
{
    _height = metres;
    PushParams();
}

void NavMeshAgent::SetUpdatePosition(bool value)
{
    // Only the change from off to on resets the record. Doing it on a repeated true would discard
    // a game move that FollowMovedNode has not read yet.
    if (value && !_updatePosition && _crowd) {
        // Taking the node back: it jumps to the simulated position, and the game's own moves
        // while it held the node are not read as moves of the agent.
        _writtenPosition = GetTransform()->GetPosition();
        _nodeVersion = GetTransform()->Version();
    }
    _updatePosition = value;
    PushParams();
}

void NavMeshAgent::SetUpdateRotation(bool value)
{
    // As with the position, a repeated true leaves the record alone, so a pending turn by the game
    // is still picked up.
    if (value && !_updateRotation && _crowd) {
        _writtenYaw = std::numeric_limits<float>::quiet_NaN(); // forces the next write
        _nodeVersion = GetTransform()->Version();
    }
    _updateRotation = value;
    PushParams();
}

} // namespace ef
