#pragma once
// Quaternion helpers shared by the guards' cone rotator and the cameras' head rotator.
#include "engine/math/Types.h"

namespace game {

class RotationTool {
public:
    /// Normalised linear interpolation the shorter way round; `t` clamped to [0, 1].
    static ef::Quaternion NormalizedLerp(const ef::Quaternion& from, const ef::Quaternion& to, float t);
    /// The dot product in double: near a goal a float dot rounds to 1 long before
    /// 0.01 degrees.
    static double Dot(const ef::Quaternion& a, const ef::Quaternion& b);
    /// Degrees between two rotations, 2 × acos(min(|dot|, 1)).
    static float AngleBetween(const ef::Quaternion& a, const ef::Quaternion& b);
    /// The equality test the turning routines stop on (|dot| within 1e-12 of 1).
    static bool SameRotation(const ef::Quaternion& a, const ef::Quaternion& b);
};

}  // namespace game
