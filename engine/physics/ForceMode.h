#pragma once

namespace ef {

/// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
    Force = 0,           ///< newtons (newton-metres), spread over the next physics step
    Acceleration = 1,    ///< m/s² (rad/s²), spread over the next step, mass ignored
    Impulse = 2,         ///< newton-seconds, applied at once
    VelocityChange = 3,  ///< m/s (rad/s), added at once, mass ignored
};

}  // namespace ef
