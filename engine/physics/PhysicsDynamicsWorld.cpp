#include "engine/physics/PhysicsDynamicsWorld.h"

namespace ef {

void PhysicsDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updateSingleAabb(body);
    }
}

}  // namespace ef
