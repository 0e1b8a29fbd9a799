/*
 * Draws points by rejection from the cube around the unit sphere and scales them into directions.
 */
#include "game/ai/RandomPoint.h"

#include <cmath>

#include "engine/core/Random.h"

namespace game::RandomPoint {

ef::Vector3 InsideUnitSphere() {
    for (;;) {
        // The sphere fills about 52 percent of the cube, so a point takes two tries on average.
        ef::Vector3 p(ef::Random::Range(-1.0f, 1.0f), ef::Random::Range(-1.0f, 1.0f), ef::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

ef::Vector3 OnUnitSphere() {
    for (;;) {
        ef::Vector3 p = InsideUnitSphere();
        float lengthSquared = glm::dot(p, p);
        // Points near the centre have no reliable direction.
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace game::RandomPoint
