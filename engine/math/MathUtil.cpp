/*
 * Scalar, vector and rotation helpers that take and return angles in degrees and keep no state;
 * the velocity of SmoothDamp is held by the caller between calls. The angle functions build on
 * each other: MoveTowardsAngle uses DeltaAngle, which uses Repeat, and RotateTowards measures with
 * Angle before it calls Slerp. Rotation builders pass directions through Normalized and compare
 * the result with exact zero to fall back to identity.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace ef::Math {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a falling range: a = 10, b = 0, v = 5 gives 0.5.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Floor rather than truncation makes negatives wrap upward: -30 with length 360 gives 330. The
// clamp absorbs rounding just outside the range, so length itself can be returned.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // becomes -20 below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Arrival returns target as given, but steps on the way are not wrapped: from 350 towards 10
    // by at most 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out Smoothing".
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Keeps the division below finite for a zero or negative smoothTime.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0..1 for x >= 0, so a long frame cannot make the
    // spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the gap the spring sees: maxSpeed 5 with smoothTime 0.2 allows 1
    // unit. The target is moved to match, which is why the original is saved first.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target. Sitting on the target with speed left counts too: the
    // spring would carry past it.
    float toTarget = originalTarget - current;
    // The two comparisons agree when the result has passed the target, from below or from above.
    // The velocity then becomes 0.
    if (toTarget == 0.0f || (toTarget > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float dist = glm::length(delta);
    // The Epsilon test avoids dividing by a near-zero distance when the allowed step is smaller
    // still.
    if (dist <= maxDistanceDelta || dist < Epsilon) return target;
    return current + delta / dist * maxDistanceDelta;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Clamps the length of the gap, not each axis, so its direction is kept.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 originalTarget = target;
    Vector3 adjustedTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = adjustedTarget + (change + temp) * decay;
    // A positive dot product means the result lies beyond the target along the direction of
    // travel.
    if (current == originalTarget || glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : Vector3(0);
    }
    return result;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float len2 = glm::dot(v, v);
    // Comparing squares avoids a root for short vectors, and a zero vector returns here before the
    // division.
    if (len2 <= maxLength * maxLength) return v;
    return v / std::sqrt(len2) * maxLength;
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float n2 = glm::dot(planeNormal, planeNormal);
    if (n2 < Epsilon) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 0) on a plane with
    // normal (0, 2, 0) gives (1, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / n2);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    // A zero product counts as positive, so opposite vectors give +180.
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Vector3(0)) return QuaternionIdentity;
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion Euler(const Vector3& d) {
    // Z first, then X, then Y: q = qY * qX * qZ.
    return AngleAxis(d.y, Vec3::Up) * AngleAxis(d.x, Vec3::Right) * AngleAxis(d.z, Vec3::Forward);
}

static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // In double: near a straight up or down pitch the yaw and roll come from the ratios of
    // tiny matrix entries, which float rounding would turn into degrees of error.
    glm::dquat q = glm::normalize(glm::dquat(qIn.w, qIn.x, qIn.y, qIn.z));
    // Rotation matrix of qY*qX*qZ: column 2 is (cos x sin y, -sin x, cos x cos y) and
    // row 1 is (cos x sin z, cos x cos z, -sin x).
    glm::dmat3 m = glm::mat3_cast(q);
    // This length is never negative, so pitch lies within 90 degrees of level and other inputs
    // return as an equivalent triple: Euler(100, 0, 0) reads back as about (80, 180, 180).
    double cosX = std::hypot(m[0][1], m[1][1]);
    double x = std::atan2(-m[2][1], cosX);
    double y, z;
    if (cosX > 1e-9) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    constexpr double toDegrees = 57.29577951308232;
    return {Wrap360(static_cast<float>(x * toDegrees)), Wrap360(static_cast<float>(y * toDegrees)),
            Wrap360(static_cast<float>(z * toDegrees))};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 forward = Normalized(forwardIn);
    if (forward == Vector3(0)) return QuaternionIdentity;
    Vector3 up = Normalized(upIn);
    Vector3 right = glm::cross(up, forward);
    // A zero up vector also ends here, since its cross product is zero.
    if (glm::dot(right, right) < 1e-10f) {
        // Forward parallel to up: any perpendicular will do, keep it stable.
        Vector3 helper = std::fabs(forward.y) < 0.99f ? Vec3::Up : Vec3::Forward;
        right = glm::cross(helper, forward);
    }
    right = glm::normalize(right);
    Vector3 realUp = glm::cross(forward, right);
    glm::mat3 m(right, realUp, forward);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = Normalized(from), t = Normalized(to);
    if (f == Vector3(0) || t == Vector3(0)) return QuaternionIdentity;
    float d = glm::dot(f, t);
    // For nearly opposite vectors the formula below would normalize a quaternion close to zero, so
    // a half turn about a perpendicular axis is used; the second cross product serves when f lies
    // along X.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::Right, f);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::Up, f);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    Vector3 c = glm::cross(f, t);
    // Proportional to the half-angle quaternion without trigonometry: at 90 degrees d is 0 and c
    // has length 1, which normalizes to 0.707 and 0.707, a half angle of 45.
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because q and -q are the same rotation.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Differences below about 0.16 degrees read as 0, so RotateTowards finishes on its target from
    // there.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;  // arrive exactly, never past
    // With 90 degrees to go and a step of 30, t is 1/3. A negative step is clamped to 0 by Slerp
    // and stays at from.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace ef::Math
