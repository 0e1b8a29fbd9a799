#pragma once
// What a Bullet collision object stands for, reachable from its user pointer: the pair
// filter, the contact tracker and the query callbacks read it to find the engine's
// collider and to decide whether two objects may meet. Inside the physics module only.
#include <cstdint>

namespace ef {

class Collider;
class GameObject;
class Rigidbody;

struct PhysicsProxy {
    enum class Kind : uint8_t {
        Static,     ///< a solid collider without a rigid body
        Trigger,    ///< a trigger collider (always its own Bullet object)
        Character,  ///< a CharacterController's capsule
        Body,       ///< a rigid body: the compound of its solid colliders
    };
    Kind kind = Kind::Static;
    /// Layers of the colliders in this object (one bit for a standalone collider, the
    /// union of the solid children for a body). Refreshed every physics step.
    uint32_t layerBits = 0;
    /// Layers whose trigger pairs with this object some listener of its side hears
    /// (TriggerListeners); 0 when nobody listens. A trigger pair that neither side hears
    /// is not made.
    uint32_t heardLayers = 0;
    /// The rigid body or character controller the collider belongs to; objects with the
    /// same owner never meet.
    const void* owner = nullptr;
    const GameObject* gameObject = nullptr;
    /// Instance id of the nearest object above (or at) this one whose colliders keep no
    /// trigger pairs among themselves (Physics::IgnoreTriggerPairsWithin); 0 for none.
    int64_t triggerGroup = 0;
    Collider* collider = nullptr;  ///< kinds Static, Trigger, Character
    Rigidbody* body = nullptr;     ///< kind Body
};

}  // namespace ef
