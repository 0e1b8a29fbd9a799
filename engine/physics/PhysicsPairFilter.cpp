#include "engine/physics/PhysicsPairFilter.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsProxy.h"

namespace ef {

namespace {
const PhysicsProxy* ProxyOf(const btBroadphaseProxy* p) {
    auto* object = static_cast<const btCollisionObject*>(p->m_clientObject);
    return object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool PhysicsPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const PhysicsProxy* a = ProxyOf(proxy0);
    const PhysicsProxy* b = ProxyOf(proxy1);
    if (!a || !b) return false;
    return MayPair(*a, *b);
}

bool PhysicsPairFilter::MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
    using Kind = PhysicsProxy::Kind;
    if (a.owner && a.owner == b.owner) return false;
    if (a.gameObject == b.gameObject && a.kind != Kind::Body && b.kind != Kind::Body) return false;
    // Static solids never meet each other; a controller sweeps against them itself.
    bool aStatic = a.kind == Kind::Static, bStatic = b.kind == Kind::Static;
    if (aStatic && (bStatic || b.kind == Kind::Character)) return false;
    if (bStatic && a.kind == Kind::Character) return false;
    // A character's own volumes and bones overlap all the time; solid pairs within one
    // still collide (a ragdoll's limbs).
    if (a.triggerGroup && a.triggerGroup == b.triggerGroup && (a.kind == Kind::Trigger || b.kind == Kind::Trigger))
        return false;
    // Nothing is solved for a trigger pair: unheard, it would only cost a narrow-phase
    // test every step. The world re-files an object's pairs when its listeners change.
    if ((a.kind == Kind::Trigger || b.kind == Kind::Trigger) && !(a.heardLayers & b.layerBits) &&
        !(b.heardLayers & a.layerBits))
        return false;
    return _layers.AnyCollide(a.layerBits, b.layerBits);
}

}  // namespace ef
