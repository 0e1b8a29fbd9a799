/*
 * Stateless quaternion arithmetic for timed and stepwise turns: a blend, plus an angle and an
 * equality test that both rest on one double-precision dot.
 */
#include "game/vision/RotationTool.h"

#include <algorithm>
#include <cmath>

namespace game {

ef::Quaternion RotationTool::NormalizedLerp(const ef::Quaternion& from, const ef::Quaternion& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation.
    const ef::Quaternion target = glm::dot(from, to) < 0 ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

double RotationTool::Dot(const ef::Quaternion& a, const ef::Quaternion& b) {
    return double(a.w) * b.w + double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

float RotationTool::AngleBetween(const ef::Quaternion& a, const ef::Quaternion& b) {
    // The cap keeps acos in its domain when rounding lifts the dot above 1, which would give NaN.
    // A dot of 0.5 gives 2 × 60 = 120 degrees.
    return static_cast<float>(2.0 * std::acos(std::min(std::fabs(Dot(a, b)), 1.0)) * 57.29577951308232);
}

bool RotationTool::SameRotation(const ef::Quaternion& a, const ef::Quaternion& b) {
    return std::fabs(Dot(a, b)) >= 1.0 - 1e-12;
}

}  // namespace game
