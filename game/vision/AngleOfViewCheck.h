#pragma once
// The cone angle a scene gives a field of view must open and must not close on itself.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace game {

/// Keeps `angle` (degrees) strictly between 0 and 360: an angle outside is clamped into
/// [1, 359] (90 if it is not a number) and the error names `where` (object and component).
inline void CheckAngleOfView(float& angle, const std::string& where) {
    if (std::isfinite(angle) && angle > 0 && angle < 360) return;
    const float fixed = std::isfinite(angle) ? std::clamp(angle, 1.0f, 359.0f) : 90.0f;
    ef::Log::Error(where + "_angleOfView must lie between 0 and 360 degrees, not " + std::to_string(angle) +
                   "; using " + std::to_string(fixed));
    angle = fixed;
}

}  // namespace game
