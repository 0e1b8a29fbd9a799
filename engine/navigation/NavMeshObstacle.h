#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/navigation/NavAgentId.h"
#include "engine/navigation/NavMeshCarveBox.h"
#include "engine/navigation/NavMeshObstacleShape.h"
#include "engine/navigation/NavObstacleId.h"

#include <cstdint>

namespace ef {

class NavCrowd;
class NavMesh;
class NavigationSystem;

/// Something that blocks agents while it is enabled and active: scenery that stands in the way
/// until it breaks, a door, a cart.
///
/// Carving (the default) cuts the shape out of the scene's navigation mesh, grown by the agents'
/// radius, so paths go round it; disabling, deactivating or destroying the obstacle puts the mesh
/// back and paths through its place open again. The mesh changes over the next frames (the
/// NavigationSystem's tile budget), not at once. A carving obstacle that moves or turns past its
/// move threshold is carved anew at its new place.
///
/// Without carving the mesh is left alone and paths run through the obstacle; agents steer round
/// it as they go, as they do round each other (it stands in the crowd as a motionless agent whose
/// radius covers its footprint). This suits things that move often.
///
/// Sizes are in the node's local frame before its scale, metres.
class NavMeshObstacle final : public Component {
    EF_COMPONENT(NavMeshObstacle, Component)
public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;

    static void Reflect(TypeBuilder<NavMeshObstacle>& t)
    {
        t.Field("_shape", &NavMeshObstacle::_shape)
            .Field("_center", &NavMeshObstacle::_center)
            .Field("_size", &NavMeshObstacle::_size)
            .Field("_radius", &NavMeshObstacle::_radius)
            .Field("_height", &NavMeshObstacle::_height)
            .Field("_carve", &NavMeshObstacle::_carve)
            .Field("_moveThreshold", &NavMeshObstacle::_moveThreshold);
    }

    NavMeshObstacleShape GetShape() const { return _shape; }
    void SetShape(NavMeshObstacleShape shape);
    /// Centre of the shape relative to the node, in its local frame.
    Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    /// Box: full size along the node's axes.
    Vector3 GetSize() const { return _size; }
    void SetSize(const Vector3& size);
    /// Cylinder: radius and full height.
    float GetRadius() const { return _radius; }
    void SetRadius(float metres);
    float GetHeight() const { return _height; }
    void SetHeight(float metres);
    bool GetCarving() const { return _carve; }
    void SetCarving(bool carve);
    /// Metres a carving obstacle moves before it is carved again at its new place.
    float GetMoveThreshold() const { return _moveThreshold; }
    void SetMoveThreshold(float metres) { _moveThreshold = metres; }

    /// The carved obstacle in the mesh (none when not carving or not in a mesh).
    NavObstacleId GetObstacleId() const { return _obstacle; }
    /// The motionless crowd agent standing in for a non-carving obstacle (none otherwise).
    NavAgentId GetBlockerId() const { return _blocker; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    /// Where the shape stands now; for a cylinder HalfExtents.x is the radius and .y half the height.
    NavMeshCarveBox Place() const;
    void Reapply();

    // Called by the system.
    void Join(NavMesh& mesh, NavCrowd& crowd);
    void Leave();
    void FollowNode();
    void HoldBlocker();

    NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _carve = true;
    float _moveThreshold = 0.1f;

    NavigationSystem* _system = nullptr; ///< while enabled
    int _systemIndex = -1;
    NavMesh* _mesh = nullptr;            ///< while in the system's mesh
    NavCrowd* _crowd = nullptr;
    NavObstacleId _obstacle;
    NavAgentId _blocker;
    NavMeshCarveBox _placed;
    std::uint64_t _nodeVersion = 0;
};

} // namespace ef
