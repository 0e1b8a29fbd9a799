#pragma once
// A half-line: where a camera's screen point looks, what a ray cast follows.
#include "engine/math/Types.h"

namespace ef {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  ///< unit length when made by the engine

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ef
