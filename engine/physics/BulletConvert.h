#pragma once
// Conversions between the engine's GLM values and Bullet's. Both read X right, Y up,
// Z forward and rotate the same way, so nothing is flipped. Inside the physics module.
#include <LinearMath/btTransform.h>

#include "engine/math/Types.h"

namespace ef::bt {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace ef::bt
