#pragma once

#include "engine/navigation/NavPathStatus.h"

#include <glm/glm.hpp>

#include <vector>

namespace ef {

/// A path as the corners an agent walks through, start and end included. World space, metres.
struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    std::vector<glm::vec3> Corners;

    /// Length along the corners, metres; 0 for an invalid path.
    float Length() const
    {
        float length = 0.0f;
        for (std::size_t i = 1; i < Corners.size(); ++i) {
            length += glm::distance(Corners[i - 1], Corners[i]);
        }
        return length;
    }
};

} // namespace ef
