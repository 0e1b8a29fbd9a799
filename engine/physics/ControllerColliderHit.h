#pragma once
// What a CharacterController ran into during one Move.
#include "engine/math/Types.h"

namespace ef {

class CharacterController;
class Collider;
class Rigidbody;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;    ///< valid during the callback (and this frame)
    Rigidbody* rigidbody = nullptr;  ///< the body of that collider, or nullptr
    Vector3 point{0};                ///< world contact point on the collider's surface
    Vector3 normal{0};               ///< surface normal there, toward the controller
    Vector3 moveDirection{0};        ///< unit direction of the sweep that hit
    float moveLength = 0;            ///< metres that sweep still had to go
};

}  // namespace ef
