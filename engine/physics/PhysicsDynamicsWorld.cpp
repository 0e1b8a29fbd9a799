#include "engine/physics/PhysicsDynamicsWorld.h"

#include "engine/physics/PhysicsProxy.h"

namespace ef {

bool PhysicsDynamicsWorld::NeedsAabb(const btCollisionObject& body) {
    const auto* proxy = static_cast<const PhysicsProxy*>(body.getUserPointer());
    return !proxy || proxy->kind != PhysicsProxy::Kind::Body || proxy->layerBits != 0;
}

void PhysicsDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && NeedsAabb(*body)) updateSingleAabb(body);
    }
}

}  // namespace ef
