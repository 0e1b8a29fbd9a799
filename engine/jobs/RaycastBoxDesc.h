#pragma once
// How to make an oriented box collider of a RaycastWorld. Units: metres.
#include "engine/math/Types.h"

namespace ef {

struct RaycastBoxDesc {
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  ///< along the box's own axes, each ≥ 0
    Quaternion rotation = QuaternionIdentity;
    int layer = 0;       ///< 0..31, matched against RaycastCommand::layerMask
    int colliderId = 0;  ///< reported in RayHit::colliderId; the caller's to choose
};

}  // namespace ef
