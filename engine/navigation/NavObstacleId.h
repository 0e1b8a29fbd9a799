#pragma once

#include <cstdint>

namespace ef {

/// Handle of a dynamic obstacle. It carries a generation, so a handle to an obstacle that was
/// already removed is recognised and ignored rather than removing a newer obstacle.
struct NavObstacleId {
    std::uint32_t Value = 0; ///< 0 is "no obstacle"

    bool IsNone() const { return Value == 0; }
    friend bool operator==(NavObstacleId, NavObstacleId) = default;
};

} // namespace ef
