#pragma once
// The filter every query shares: a layer mask, whether triggers count, and an owner to
// skip (a character controller sweeping ignores itself and what rides on it). Bullet
// asks twice: per object from the broadphase (MayVisit), per shape hit (Accept).
// Inside the physics module.
#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace ef {

class Collider;

struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    int layerMask = -1;
    bool hitTriggers = true;
    bool solidOnly = false;          ///< sweeps of a mover: triggers never block
    const void* ignoreOwner = nullptr;
    uint32_t layerCollisionMask = ~0u;  ///< for a mover: layers its own layer collides with

    bool MayVisit(const btBroadphaseProxy* proxy) const;
    /// The collider behind a hit if the query accepts it, else nullptr.
    Collider* Accept(const btCollisionObject* object, int childIndex) const;
    /// The same for a contact test, which reports the leaf shape that touched (a
    /// compound body's child shape carries its collider in its user pointer).
    Collider* AcceptShape(const btCollisionObject* object, const btCollisionShape* shape, int childIndex) const;
    Collider* Check(Collider* collider) const;
};

}  // namespace ef
