#pragma once
// A collider's presence in the Bullet world, owned by the collider while it is
// registered with the PhysicsWorld. Inside the physics module only.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/math/Types.h"
#include "engine/physics/PhysicsProxy.h"

namespace ef {

class Rigidbody;
class Transform;

struct ColliderBinding {
    PhysicsProxy proxy;                         ///< user pointer of `object`
    std::unique_ptr<btCollisionShape> shape;    ///< null while the collider is inert (bad mesh)
    std::unique_ptr<btStridingMeshInterface> mesh;  ///< triangles `shape` points into
    std::unique_ptr<btCollisionObject> object;  ///< standalone presence: static, trigger, character
    Rigidbody* attachedBody = nullptr;          ///< the body it rides (compound child or trigger)
    const void* owner = nullptr;                ///< attachedBody or the character controller
    bool ownerOnSelf = false;                   ///< the owner sits on the collider's own object
    bool inCompound = false;                    ///< a child shape of attachedBody's compound
    bool detached = true;                       ///< no presence in Bullet at the moment
    bool moved = false;                         ///< standalone that has moved: kinematic from then on
    bool upright = false;                       ///< Collider::IsUpright, asked once at attach
    Vector3 centre{0};                          ///< Collider::ShapeCenter when the shape was built
    int childIndex = -1;                        ///< index in the body's compound
    int index = -1;                             ///< slot in the world's collider list
    uint64_t version = 0;                       ///< transform version last pushed to Bullet
    Vector3 scale{1};                           ///< lossy scale the shape was built for
    Transform* node = nullptr;                  ///< the collider's own node
    const Transform* parent = nullptr;          ///< parent when homed (a change re-homes)
    int layer = 0;                              ///< layer last pushed to the pair filter
};

/// The body a bound collider rides, without syncing first (inside the module only).
inline Rigidbody* AttachedBodyOf(const ColliderBinding* binding) { return binding ? binding->attachedBody : nullptr; }

}  // namespace ef
