#pragma once
// A joint's Bullet constraint, owned by the Joint while it is registered with the
// PhysicsWorld. Inside the physics module only.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace ef {

class Rigidbody;

struct JointBinding {
    std::unique_ptr<btTypedConstraint> constraint;  ///< null until both bodies exist
    Rigidbody* body = nullptr;           ///< the joint's own body when connected
    Rigidbody* connected = nullptr;      ///< the other body when connected (null: the world)
    uint32_t bodyGeneration = 0, connectedGeneration = 0;
    /// The joint frame in the connected body's object frame (or the world), fixed the
    /// first time the joint connects so that a reconnection keeps the bodies' placement.
    bool haveConnectedFrame = false;
    btTransform connectedFrame = btTransform::getIdentity();
    int index = -1;  ///< slot in the world's joint list
};

}  // namespace ef
