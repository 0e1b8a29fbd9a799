/*
 * Decides in two passes which colliders a query reports. MayVisit turns away whole Bullet objects
 * by their proxy before any shape is tested; Accept and AcceptShape then resolve a hit to its
 * collider and pass it through Check.
 */
#include "engine/physics/QueryFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/PhysicsProxy.h"

namespace ef {

bool QueryFilter::MayVisit(const btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
    if (!p) return false;
    if (ignoreOwner && p->owner == ignoreOwner) return false;
    if (p->kind == PhysicsProxy::Kind::Trigger && (solidOnly || !hitTriggers)) return false;
    return world->QueryMayAccept(*p, static_cast<int>(static_cast<uint32_t>(layerMask) & layerCollisionMask),
                                 hitTriggers && !solidOnly);
}

Collider* QueryFilter::AcceptShape(const btCollisionObject* object, const btCollisionShape* shape,
                                   int childIndex) const {
    // A leaf shape without a user pointer falls back to looking up the collider by object and
    // child index.
    auto* c = shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
    return c ? Check(c) : Accept(object, childIndex);
}

Collider* QueryFilter::Accept(const btCollisionObject* object, int childIndex) const {
    Collider* c = PhysicsWorld::ResolveCollider(object, childIndex);
    return c ? Check(c) : nullptr;
}

Collider* QueryFilter::Check(Collider* c) const {
    const ColliderBinding* b = c->Binding();
    if (ignoreOwner && b && b->owner == ignoreOwner) return nullptr;
    // Both masks must allow a layer: layerMask -1 with layerCollisionMask 5 leaves 5. MayVisit
    // combines them the same way, so the passes agree.
    int mask = static_cast<int>(static_cast<uint32_t>(layerMask) & layerCollisionMask);
    return world->QueryAccepts(*c, mask, hitTriggers && !solidOnly) ? c : nullptr;
}

}  // namespace ef
