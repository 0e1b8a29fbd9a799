#pragma once
// A ball-and-socket joint with a cone limit, for ragdoll limbs: twist about `axis`,
// swing about `swingAxis` and about the axis perpendicular to both (Bullet's cone-twist
// constraint). Bullet's twist limit is symmetric, so the twist may turn up to the larger
// of |lowTwistLimit| and |highTwistLimit| either way. Degrees.
#include "engine/physics/Joint.h"

namespace ef {

class CharacterJoint final : public Joint {
    EF_COMPONENT(CharacterJoint, Joint)
public:
    static void Reflect(TypeBuilder<CharacterJoint>& t) {
        t.Field("_swingAxis", &CharacterJoint::_swingAxis)
            .Field("_lowTwistLimit", &CharacterJoint::_lowTwistLimit)
            .Field("_highTwistLimit", &CharacterJoint::_highTwistLimit)
            .Field("_swing1Limit", &CharacterJoint::_swing1Limit)
            .Field("_swing2Limit", &CharacterJoint::_swing2Limit);
    }
    Vector3 GetSwingAxis() const { return _swingAxis; }
    void SetSwingAxis(const Vector3& localAxis);
    void SetTwistLimits(float lowDegrees, float highDegrees);
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);
    float GetSwing1Limit() const { return _swing1Limit; }
    float GetSwing2Limit() const { return _swing2Limit; }

    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& body, btRigidBody& other,
                                                       const btTransform& frameInBody,
                                                       const btTransform& frameInOther) const override;
    Quaternion LocalFrameRotation() const override { return FrameRotation(_swingAxis); }

private:
    Vector3 _swingAxis{0, 1, 0};
    float _lowTwistLimit = -20;
    float _highTwistLimit = 70;
    float _swing1Limit = 40;
    float _swing2Limit = 40;
};

}  // namespace ef
