#pragma once

#include <cstdint>

namespace ef {

/// Handle of an agent in a NavCrowd. The generation tells a removed agent's handle from the handle
/// of a newer agent that reuses its slot: calls with a stale handle do nothing.
struct NavAgentId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0; ///< 0 is "no agent"; live agents start at 1

    bool IsNone() const { return Generation == 0; }
    friend bool operator==(NavAgentId, NavAgentId) = default;
};

} // namespace ef
