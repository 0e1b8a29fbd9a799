#pragma once
// A hinge about `axis` through `anchor`, optionally limited to [minLimit, maxLimit]
// degrees from where the bodies were when it first connected.
#include "engine/physics/Joint.h"

namespace ef {

class HingeJoint final : public Joint {
    EF_COMPONENT(HingeJoint, Joint)
public:
    static void Reflect(TypeBuilder<HingeJoint>& t) {
        t.Field("_useLimits", &HingeJoint::_useLimits)
            .Field("_minLimit", &HingeJoint::_minLimit)
            .Field("_maxLimit", &HingeJoint::_maxLimit);
    }
    bool GetUseLimits() const { return _useLimits; }
    void SetLimits(bool use, float minDegrees, float maxDegrees);
    float GetMinLimit() const { return _minLimit; }
    float GetMaxLimit() const { return _maxLimit; }

    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& body, btRigidBody& other,
                                                       const btTransform& frameInBody,
                                                       const btTransform& frameInOther) const override;
    /// Bullet's hinge turns about the frame's Z axis: Z along `axis`.
    Quaternion LocalFrameRotation() const override;

private:
    bool _useLimits = false;
    float _minLimit = -90;
    float _maxLimit = 90;
};

}  // namespace ef
