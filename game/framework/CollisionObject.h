#pragma once
// Base of components that react to contacts and trigger overlaps through one operation.
// The engine's begin/end callbacks of both kinds arrive at OnCollision:
//   contact begins/ends     -> (other collider, true/false, first contact point, or this
//                               object's position when the contact carries no points)
//   trigger entered/left    -> (other collider, true/false, this object's position)
// Overlap-continues callbacks (Stay) are not funnelled; a subclass that needs them
// overrides OnTriggerStay/OnCollisionStay itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Collision.h"
#include "engine/math/Types.h"

namespace game {

class CollisionObject : public ef::Behaviour {
    EF_COMPONENT(CollisionObject, ef::Behaviour)
public:
    void OnCollisionEnter(const ef::Collision& collision) final;
    void OnCollisionExit(const ef::Collision& collision) final;
    void OnTriggerEnter(ef::Collider& other) final;
    void OnTriggerExit(ef::Collider& other) final;

protected:
    CollisionObject() = default;

    /// Called during the physics step. `collider` is the other party's (null if it is
    /// already gone), `enter` tells begin from end, `collisionPoint` is in world space.
    virtual void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) {}

private:
    void FromContact(const ef::Collision& collision, bool enter);
};

}  // namespace game
