/*
 * Connects a collider to the physics world and answers questions about its shape. Enabling
 * registers it, and later changes to its size or trigger state are passed on only while it has a
 * binding. The queries sync transforms first and then read the pose from Bullet, so an object
 * moved since the last step is answered for where it is now.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyBinding.h"

namespace ef {

EF_REGISTER_COMPONENT(Collider)

namespace {

/// Where the collider's shape is in Bullet now; false when it has no shape there.
bool ShapeInWorld(const ColliderBinding& b, const btCollisionShape*& shape, btTransform& pose) {
    if (!b.shape) return false;
    shape = b.shape.get();
    // A shape is either an object of its own or a child in a body's compound, and each keeps its
    // pose elsewhere.
    if (b.object) {
        pose = b.object->getWorldTransform();
        return true;
    }
    if (b.inCompound && b.attachedBody && b.attachedBody->Binding()) {
        const RigidbodyBinding& rbb = *b.attachedBody->Binding();
        // The child transform is relative to the body: an unrotated body at x 5 with a child at x
        // 1 puts the shape at x 6.
        pose = rbb.body->getWorldTransform() * rbb.compound->getChildTransform(b.childIndex);
        return true;
    }
    return false;
}

}  // namespace

Collider::Collider() = default;

// Defined here because destroying the unique_ptr needs the full ColliderBinding type, which the
// header only declares.
Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (!_binding) return;
    // Find can return null, and then there is no world to leave.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    // An unchanged value returns early, so the collider is not rehomed for nothing.
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    if (_binding)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->RehomeCollider(this);
}

void Collider::ShapeChanged() {
    if (_binding)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->RebuildShape(this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (!_binding) return nullptr;
    // A re-parenting since the last sync may have changed the owner.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
    // Read only after the sync, so the answer is the present owner.
    return _binding ? _binding->attachedBody : nullptr;
}

Bounds Collider::GetBounds() const {
    Vector3 here = GetTransform()->GetPosition();
    if (!_binding) return Bounds(here, Vec3::Zero);
    PhysicsWorld::Get().SyncTransforms();
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapeInWorld(*_binding, shape, pose)) return Bounds(here, Vec3::Zero);
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(bt::ToGlm(lo), bt::ToGlm(hi));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!_binding) return position;
    PhysicsWorld::Get().SyncTransforms();
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapeInWorld(*_binding, shape, pose)) return position;
    // The distance solver below takes convex shapes only. Others clamp to the world box, so a
    // point inside that box comes back unchanged even if it is off the surface.
    if (!shape->isConvex()) {
        Bounds b = GetBounds();
        return glm::clamp(position, b.Min(), b.Max());
    }
    // Distance from a point (a sphere of radius 0) to the convex shape.
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(shape), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    // The order matters: Bullet reports the contact point on the second shape, so the collider has
    // to be B and the query point A.
    input.m_transformA = btTransform(btQuaternion::getIdentity(), bt::ToBt(position));
    input.m_transformB = pose;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // A distance of zero or less means the point touches the shape or is inside it, so the point
    // itself is the answer.
    if (!out.m_hasResult || out.m_distance <= 0) return position;
    // The collector holds the point on the shape.
    return bt::ToGlm(out.m_pointInWorld);
}

}  // namespace ef
