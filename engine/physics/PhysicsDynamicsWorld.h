#pragma once
// Bullet's dynamics world with two savings. Only moving rigid bodies get their boxes
// refreshed every step. Static colliders, triggers and controllers are refreshed by the
// PhysicsWorld when it moves them, so a level of still geometry and trigger volumes
// costs nothing per step. A body without solid colliders (a kinematic bone that only
// carries a trigger, say) meets nothing and no query accepts it, so its box is never
// refreshed at all, nor its velocity derived. Inside the physics module.
#include <btBulletDynamicsCommon.h>

namespace ef {

class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    /// Bullet derives every awake kinematic body's velocity from its move before the
    /// step. A body without solid colliders is left out: it meets nothing and no query
    /// accepts it, so its velocity serves nobody.
    void saveKinematicState(btScalar timeStep) override;
    /// Whether the body's box is worth keeping up to date (it has solid colliders).
    static bool NeedsAabb(const btCollisionObject& body);
};

}  // namespace ef
