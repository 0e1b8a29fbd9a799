#pragma once
// One ray of a batch. Units: metres.
#include <cstdint>

#include "engine/math/Types.h"

namespace ef {

struct RaycastCommand {
    Vector3 origin{0, 0, 0};
    /// Unit length expected; a longer or shorter one is normalised, a zero one hits nothing.
    Vector3 direction{0, 0, 1};
    /// Length of the ray along `direction`; not positive or not finite: hits nothing.
    float distance = 0;
    /// Bit n set: colliders on layer n can be hit.
    uint32_t layerMask = ~0u;
    /// Nearest hits reported, up to the batch's hits per command (values below 1 count as 1).
    int maxHits = 1;
};

}  // namespace ef
