#pragma once
// Vector, angle and rotation helpers with the world's conventions (see Types.h).
// Angles are in degrees; Euler angles are applied Z first, then X, then Y.
#include <cmath>

#include "engine/math/Types.h"

namespace ef::Math {

inline constexpr float Epsilon = 1e-6f;
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

/// A finite number above zero: what a size, range, rate or factor read from a scene must be.
inline bool PositiveFinite(float v) { return std::isfinite(v) && v > 0; }
float Clamp01(float v);
float Lerp(float a, float b, float t);          ///< t clamped to [0, 1]
float InverseLerp(float a, float b, float v);   ///< 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference target − current in degrees, in (−180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Repeat(float t, float length);
/// Critically damped spring toward target; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Normalized(const Vector3& v);  ///< zero for (near) zero vectors
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// Unsigned angle between two vectors in degrees, 0..180; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
/// Angle from `from` to `to` about `axis`, negative when turning the other way.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

/// Rotation from Euler angles (degrees) applied Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Inverse of Euler: each component in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose +Z points along `forward` and whose +Y leans toward `up`. Identity for
/// a zero forward; a forward parallel to up picks a stable perpendicular.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
/// Rotation turning `from` onto `to` along the shortest arc.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);  ///< degrees, 0..180
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  ///< t clamped

}  // namespace ef::Math
