#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ef {

/// A solid box in the baked geometry (a crate, a pillar, a shelf). Agents walk around it and
/// never on top of it, however low it is. World space, metres.
struct NavMeshBox {
    glm::vec3 Centre{0.0f};
    glm::vec3 HalfExtents{0.5f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< any rotation; the footprint is its shadow on the floor
};

} // namespace ef
