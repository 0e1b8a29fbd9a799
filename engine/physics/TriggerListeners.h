#pragma once
// Who hears a trigger pair. A pair with a trigger in it is reported to the components of
// each side (the collider's object, and its body's object when the body sits higher up)
// that override a trigger hook; a pair that no one hears would still cost Bullet a
// narrow-phase test every step, so the pair filter does not make it at all. What each
// Bullet object's side hears is kept in its proxy (PhysicsProxy::heardLayers) and worked
// out again when a listener joins or leaves an object (GameObject::TriggerListenerChangeCount)
// and whenever the object is attached or its body rebuilt. Inside the physics module.
#include <cstdint>
#include <vector>

namespace ef {

class Collider;
class GameObject;
class Rigidbody;

class TriggerListeners {
public:
    /// The layers whose trigger pairs some component of `go` hears (0: none).
    static uint32_t HeardBy(const GameObject* go);
    /// A standalone collider's side: its own object and that of the body it rides.
    static uint32_t HeardByCollider(const Collider& collider, const Rigidbody* attachedBody);
    /// A body's side: the body's object and every object of its solid colliders.
    static uint32_t HeardByBody(const Rigidbody& body, const std::vector<Collider*>& children);
};

}  // namespace ef
