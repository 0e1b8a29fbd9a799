#pragma once
// The result of one ray (or one of its hits). A zero normal means nothing was hit.
#include "engine/math/Types.h"

namespace ef {

struct RayHit {
    static constexpr int NoCollider = -1;

    Vector3 point{0, 0, 0};   ///< world position, metres
    Vector3 normal{0, 0, 0};  ///< unit surface normal facing the ray; zero when nothing was hit
    float distance = 0;       ///< metres from the ray's origin to `point`
    int colliderId = NoCollider;

    bool IsHit() const { return normal.x != 0 || normal.y != 0 || normal.z != 0; }
};

}  // namespace ef
