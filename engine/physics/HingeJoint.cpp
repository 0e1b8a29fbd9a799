/*
 * Supplies what sets a hinge apart from other joints: a frame whose Z lies along the axis, and the
 * Bullet constraint built from the two frames it is given.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathUtil.h"

namespace ef {

EF_REGISTER_COMPONENT(HingeJoint)

void HingeJoint::SetLimits(bool use, float minDegrees, float maxDegrees) {
    _useLimits = use;
    _minLimit = minDegrees;
    _maxLimit = maxDegrees;
    SettingsChanged();
}

Quaternion HingeJoint::LocalFrameRotation() const {
    Vector3 z = glm::length(_axis) > 1e-6f ? glm::normalize(_axis) : Vec3::Right;
    // Up is crossed with the axis unless the two are nearly parallel, where the product would
    // shrink toward zero. The default axis (1, 0, 0) gives x = (0, 0, -1) and y = (0, 1, 0).
    Vector3 x = std::abs(z.y) < 0.9f ? glm::cross(Vec3::Up, z) : glm::cross(z, Vec3::Right);
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& body, btRigidBody& other,
                                                              const btTransform& frameInBody,
                                                              const btTransform& frameInOther) const {
    auto hinge = std::make_unique<btHingeConstraint>(body, other, frameInBody, frameInOther);
    if (_useLimits) hinge->setLimit(_minLimit * Math::Deg2Rad, _maxLimit * Math::Deg2Rad);
    return hinge;
}

}  // namespace ef
