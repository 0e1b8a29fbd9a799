#pragma once
// Internal: a command turned into what the intersection tests need. Every test of the
// module, scalar or four-wide, computes from these same numbers in the same order, so
// the fan kernel and the one-ray path agree to the bit on boxes they both test.
#include <cmath>

#include "engine/jobs/RaycastCommand.h"

namespace ef {

namespace RayMath {
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Direction components this close to 0 are treated as 1e-20: the slab test then needs
/// no special case for a ray parallel to a face (no 0 × ∞).
inline constexpr float TinyComponent = 1e-20f;
inline float SafeInverse(float d) { return 1.0f / (std::fabs(d) < TinyComponent ? TinyComponent : d); }
}  // namespace RayMath

struct CastRay {
    Vector3 origin;
    Vector3 direction;  ///< unit
    Vector3 inverseDirection;
    float length;

    /// False when the command can hit nothing (zero direction, length not positive or
    /// not finite, NaN anywhere).
    static bool From(const RaycastCommand& command, CastRay& ray) {
        const Vector3& d = command.direction;
        const float lengthSq = RayMath::Dot(d, d);
        if (!(lengthSq > 0) || !std::isfinite(lengthSq)) return false;
        if (!(command.distance > 0) || !std::isfinite(command.distance)) return false;
        const Vector3& o = command.origin;
        if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return false;
        ray.origin = o;
        // Directions made from sines and cosines are unit to within rounding: taken as
        // they are (an error of at most 5e-7 of the length, 30 µm over 60 m).
        ray.direction = std::fabs(lengthSq - 1.0f) <= UnitTolerance ? d : d / std::sqrt(lengthSq);
        ray.inverseDirection = {RayMath::SafeInverse(ray.direction.x), RayMath::SafeInverse(ray.direction.y),
                                RayMath::SafeInverse(ray.direction.z)};
        ray.length = command.distance;
        return true;
    }

    static constexpr float UnitTolerance = 1e-6f;

    Vector3 At(float t) const { return origin + direction * t; }
};

}  // namespace ef
