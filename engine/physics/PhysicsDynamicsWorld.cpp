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

// Bullet's own walk, less the bodies that meet nothing. Kinematic bodies are not in
// m_nonStaticRigidBodies, so every collision object is looked at, as Bullet does.
void PhysicsDynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (body && body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING && NeedsAabb(*body))
            body->saveKinematicState(timeStep);
    }
}

}  // namespace ef
