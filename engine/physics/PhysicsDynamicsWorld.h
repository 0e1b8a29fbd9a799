#pragma once
// Bullet's dynamics world with one change: only moving rigid bodies get their boxes
// refreshed every step. Static colliders, triggers and controllers are refreshed by the
// PhysicsWorld when it moves them, so a level of still geometry and trigger volumes
// costs nothing per step. Inside the physics module.
#include <btBulletDynamicsCommon.h>

namespace ef {

class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

}  // namespace ef
