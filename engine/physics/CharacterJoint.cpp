/*
 * Holds the twist and swing settings of a cone-twist joint in degrees and builds the Bullet
 * constraint from them in radians. The setters store their values and then call SettingsChanged.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathUtil.h"

namespace ef {

EF_REGISTER_COMPONENT(CharacterJoint)

void CharacterJoint::SetSwingAxis(const Vector3& localAxis) {
    _swingAxis = localAxis;
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    _lowTwistLimit = lowDegrees;
    _highTwistLimit = highDegrees;
    SettingsChanged();
}

// The signs are dropped when the constraint is built, so -40 and 40 give the same cone.
void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    _swing1Limit = swing1Degrees;
    _swing2Limit = swing2Degrees;
    SettingsChanged();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& body, btRigidBody& other,
                                                                  const btTransform& frameInBody,
                                                                  const btTransform& frameInOther) const {
    auto joint = std::make_unique<btConeTwistConstraint>(body, other, frameInBody, frameInOther);
    // One span serves both directions: limits of -20 and 70 give 70, so the joint can also twist
    // to -70.
    float twist = std::max(std::abs(_lowTwistLimit), std::abs(_highTwistLimit));
    // Bullet's first swing span turns about the frame's Z axis, the second about Y.
    joint->setLimit(std::abs(_swing2Limit) * Math::Deg2Rad, std::abs(_swing1Limit) * Math::Deg2Rad,
                    twist * Math::Deg2Rad);
    return joint;
}

}  // namespace ef
