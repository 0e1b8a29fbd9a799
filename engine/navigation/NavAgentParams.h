#pragma once

namespace ef {

/// How one crowd agent moves. Metres, seconds, degrees.
struct NavAgentParams {
    float Radius = 0.5f;           ///< metres, for avoiding other agents (walls keep the bake's AgentRadius away)
    float Height = 2.0f;           ///< metres, for telling agents on different storeys apart
    float Speed = 3.5f;            ///< metres per second, top speed along the path
    float Acceleration = 8.0f;     ///< metres per second squared; also how hard the agent brakes to stop
    float AngularSpeed = 120.0f;   ///< degrees per second at which Yaw turns toward the velocity
    float StoppingDistance = 0.0f; ///< metres; the agent brakes and halts this far (along the path) from its destination
    int AvoidancePriority = 50;    ///< 0 (most important) to 99; the less important agent of two gives way more
    /// Whether the owner copies Position into its scene node each frame. When false the agent is
    /// still simulated; the owner moves its node itself and may push it back with SetNextPosition.
    bool UpdatePosition = true;
    /// Whether the owner copies Yaw into its scene node; when false it turns the node itself and
    /// may push the heading back with SetYaw.
    bool UpdateRotation = true;
};

} // namespace ef
