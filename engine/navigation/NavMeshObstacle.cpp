/*
 * Keeps one obstacle present in the navigation system, either as a shape carved out of the mesh or
 * as a still agent in the crowd. Enabling registers it with the system, which then drives Join,
 * FollowNode, HoldBlocker and Leave. Join turns the transform and the settings into _placed
 * through Place, and at most one of _obstacle and _blocker is set at a time. The setters here
 * store their value and call Reapply, which leaves and joins again; outside a mesh they only store
 * it.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

namespace ef {

EF_REGISTER_COMPONENT(NavMeshObstacle)

namespace {

constexpr float YawThreshold = 1.0f; // degrees a carving obstacle turns before it is carved again

} // namespace

NavMeshObstacle::NavMeshObstacle() = default;

NavMeshObstacle::~NavMeshObstacle()
{
    // OnDisable clears the pointer, so this removal runs only when the component dies while still
    // registered.
    if (_system) {
        _system->RemoveObstacle(*this);
    }
}

void NavMeshObstacle::OnEnable()
{
    _system = &NavigationSystem::Get();
    _system->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable()
{
    if (_system) {
        _system->RemoveObstacle(*this);
    }
    _system = nullptr;
}

NavMeshCarveBox NavMeshObstacle::Place() const
{
    const Transform* node = GetTransform();
    const Vector3 scale = glm::abs(node->GetLossyScale());
    const Vector3 centre = node->TransformPoint(_center);
    if (_shape == NavMeshObstacleShape::Cylinder) {
        NavMeshCarveBox box;
        box.Centre = centre;
        // An upright cylinder cannot become an ellipse, so the wider horizontal scale wins: radius
        // 0.5, height 2 and scale (2, 1, 3) give x = 1.5 and y = 1. Yaw stays 0, so turning the
        // node alone never carves a cylinder again.
        box.HalfExtents = {std::max(0.0f, _radius) * std::max(scale.x, scale.z), 0.5f * std::max(0.0f, _height) * scale.y,
                           0.0f};
        return box;
    }
    return NavMeshCarveBox::FromOriented(centre, 0.5f * glm::abs(_size) * scale, node->GetRotation());
}

// --- Mesh and crowd membership, driven by the system ---

void NavMeshObstacle::Join(NavMesh& mesh, NavCrowd& crowd)
{
    _mesh = &mesh;
    _crowd = &crowd;
    _placed = Place();
    _nodeVersion = GetTransform()->Version();
    if (_carve) {
        _obstacle = _shape == NavMeshObstacleShape::Cylinder
                        ? mesh.AddCylinderObstacle(_placed.Centre, _placed.HalfExtents.x, 2.0f * _placed.HalfExtents.y)
                        : mesh.AddBoxObstacle(_placed.Centre, _placed.HalfExtents, _placed.Yaw);
        // The obstacle stays joined without an id: Leave then skips the removal, and a later
        // Reapply tries to add it again.
        if (_obstacle.IsNone()) {
            Log::Warning("NavMeshObstacle on '" + GetGameObject()->GetName() +
                         "': the navigation mesh holds no more obstacles (or the shape is not finite); agents will "
                         "walk through it. Raise MaxObstacles in the bake settings.");
        }
        return;
    }
    // Stands in the crowd as an agent that never moves and gives way to no one.
    NavAgentParams blocker;
    // The half diagonal reaches the corners of a box: half extents 1.5 and 2 give a radius of 2.5.
    blocker.Radius = _shape == NavMeshObstacleShape::Cylinder ? _placed.HalfExtents.x
                                                              : std::hypot(_placed.HalfExtents.x, _placed.HalfExtents.z);
    blocker.Height = std::max(0.01f, 2.0f * _placed.HalfExtents.y);
    blocker.Speed = 0.0f;
    blocker.AvoidancePriority = 0;
    blocker.UpdatePosition = false;
    blocker.UpdateRotation = false;
    _blocker = crowd.AddAgent(_placed.Centre, blocker);
    if (_blocker.IsNone()) {
        Log::Warning("NavMeshObstacle on '" + GetGameObject()->GetName() +
                     "': the crowd is full; agents will not steer round it.");
    }
}

void NavMeshObstacle::Leave()
{
    if (_mesh && !_obstacle.IsNone()) {
        _mesh->RemoveObstacle(_obstacle);
    }
    if (_crowd && !_blocker.IsNone()) {
        _crowd->RemoveAgent(_blocker);
    }
    _obstacle = {};
    _blocker = {};
    _mesh = nullptr;
    _crowd = nullptr;
}

void NavMeshObstacle::Reapply()
{
    if (!_mesh) {
        return;
    }
    // Leave clears both pointers, so they are kept here for the Join that follows.
    NavMesh& mesh = *_mesh;
    NavCrowd& crowd = *_crowd;
    Leave();
    Join(mesh, crowd);
}

void NavMeshObstacle::FollowNode()
{
    const Transform* node = GetTransform();
    if (!_mesh || node->Version() == _nodeVersion) {
        return;
    }
    // Recorded even when the move is too small to act on, so the node is not measured again until
    // it changes once more.
    _nodeVersion = node->Version();
    const NavMeshCarveBox now = Place();
    if (!_carve) {
        if (!_blocker.IsNone() && !_crowd->SetNextPosition(_blocker, now.Centre)) {
            _crowd->Warp(_blocker, now.Centre);
        }
        // HoldBlocker pins the agent to this centre, so it must follow the node.
        _placed = now;
        return;
    }
    // Measured from the last carved place, not the last frame, so slow drift adds up: with a
    // threshold of 0.1, steps of 0.04 give 0.04, 0.08, then 0.12, and the third one carves.
    const bool moved = glm::distance(now.Centre, _placed.Centre) > _moveThreshold ||
                       std::abs(Math::DeltaAngle(now.Yaw, _placed.Yaw)) > YawThreshold ||
                       glm::distance(now.HalfExtents, _placed.HalfExtents) > _moveThreshold;
    if (moved) {
        Reapply();
    }
}

void NavMeshObstacle::HoldBlocker()
{
    // The crowd's collision step pushes agents apart, the blocker too: put it back.
    if (_crowd && !_blocker.IsNone()) {
        _crowd->SetNextPosition(_blocker, _placed.Centre);
    }
}

// --- Settings: a change re-carves at once ---

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape)
{
    _shape = shape;
    Reapply();
}

void NavMeshObstacle::SetCenter(const Vector3& center)
{
    _center = center;
    Reapply();
}

void NavMeshObstacle::SetSize(const Vector3& size)
{
    _size = size;
    Reapply();
}

void NavMeshObstacle::SetRadius(float metres)
{
    _radius = metres;
    Reapply();
}

void NavMeshObstacle::SetHeight(float metres)
{
    _height = metres;
    Reapply();
}

void NavMeshObstacle::SetCarving(bool carve)
{
    _carve = carve;
    Reapply();
}

} // namespace ef
