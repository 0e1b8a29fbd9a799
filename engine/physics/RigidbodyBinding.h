#pragma once
// A rigid body's presence in the Bullet world, owned by the Rigidbody while it is
// registered with the PhysicsWorld. Inside the physics module only.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Types.h"
#include "engine/physics/PhysicsProxy.h"

namespace ef {

class Collider;
class Transform;

struct RigidbodyBinding {
    PhysicsProxy proxy;  ///< user pointer of `body`
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;  ///< solid colliders, in compound child order
    /// Object frame → body frame: Bullet's body sits at the centre of mass of the
    /// colliders (their volume-weighted centre), the object's pivot elsewhere.
    btTransform comOffset = btTransform::getIdentity();
    uint32_t generation = 0;  ///< bumped when comOffset changes; joints rebuild their frames
    int index = -1;           ///< slot in the world's body list
    Transform* node = nullptr;  ///< the body's own node (the sync reads it for every moved body)
    uint64_t version = 0;     ///< transform version last pushed to or read from Bullet
    bool movePositionPending = false, moveRotationPending = false;
    bool listed = false;            ///< in the world's list of bodies the next step syncs
    bool kinematic = false;         ///< Rigidbody::IsKinematic as last configured into Bullet
    bool writeBack = false;         ///< a MovePosition was applied: the transform follows after the step
    bool activeBeforeStep = false;  ///< awake when the step began (its last pose must be written)
    Vector3 movePosition{0};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 velocityBeforeStep{0};  ///< for Collision::relativeVelocity
};

}  // namespace ef
