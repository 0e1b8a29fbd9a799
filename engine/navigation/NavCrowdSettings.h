#pragma once

#include <glm/glm.hpp>

namespace ef {

/// Capacity and search sizes of a NavCrowd.
struct NavCrowdSettings {
    int MaxAgents = 64;           ///< agents that can exist at once
    float MaxAgentRadius = 1.0f;  ///< metres; sizes the neighbour grid, agents may be larger but avoid less well
    /// Half extents, metres, of the box searched for the mesh around a new agent, a destination or
    /// a warp target.
    glm::vec3 SearchExtents{2.0f, 4.0f, 2.0f};
    /// Runs the avoidance sampling even for agents that stand still this step (no speed, no
    /// wish to move), whose sampled velocity is zero anyway. Off by default: the skip gives
    /// the same steps for less; on, it is the reference the skip is checked against.
    bool SampleIdleAgents = false;
};

} // namespace ef
