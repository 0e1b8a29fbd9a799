#pragma once
// What the physics module hands to the contact callbacks. Collider is the physics
// module's class; the core only passes handles to it around.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace ef {

class Collider;
class GameObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;   ///< points from the other body toward this one
    float separation = 0;
};

struct Collision {
    Ref<Collider> collider;      ///< the other party's collider
    Ref<GameObject> gameObject;  ///< the other party's object
    std::vector<ContactPoint> contacts;  ///< empty at the end of a contact
    Vector3 relativeVelocity{0};
};

}  // namespace ef
