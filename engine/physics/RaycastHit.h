#pragma once
// The result of a ray cast or a sweep.
#include "engine/math/Types.h"

namespace ef {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0};    ///< world position of the hit
    Vector3 normal{0};   ///< unit surface normal at the hit, facing the ray
    float distance = 0;  ///< metres from the ray's origin along its direction
    /// What was hit. Plain pointers: a hit is read in the frame it was made, and objects
    /// are destroyed only at the end of a frame. Keep a Ref<Collider> to hold on longer.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to, or nullptr
};

}  // namespace ef
