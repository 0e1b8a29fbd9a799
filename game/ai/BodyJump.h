#pragma once
// The scripted throw shared by guards' bodies and props: the body flies kinematically in
// a straight line to a target (followed while it moves) with a height profile added,
// and is handed back to physics once the scripted fraction of the way is done.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/Handlers.h"

namespace ef {
class Rigidbody;
class Transform;
}  // namespace ef

namespace game {

class BodyJump : public ef::Behaviour {
    EF_COMPONENT(BodyJump, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<BodyJump>& t);

    SimpleHandler::Access& JumpStart() { return _jumpStart; }
    SimpleHandler::Access& JumpStep() { return _jumpStep; }
    SimpleHandler::Access& JumpEnd() { return _jumpEnd; }

    /// Makes `Body` kinematic without gravity and starts the flight at `target`. A missing
    /// body or target is reported by name; the flight does not start.
    virtual void Jump(ef::Transform* target);
    /// Ends the flight where it is.
    virtual void Stop();

    float ThrowForce() const { return Force; }
    /// Height of the profile at flight progress `p` (0 to 1), before CurveMultiplier.
    float CurveAt(float p) const;

    ef::Ref<ef::Rigidbody> Body;
    float Speed = 12;                ///< metres per second along the straight line to the target
    float Force = 6;                 ///< release speed after the scripted part
    /// Height profile over the flight: evenly spaced samples from progress 0 to 1, read
    /// linearly between them. Empty: a parabola peaking at 1 halfway.
    std::vector<float> JumpCurve;
    float CurveMultiplier = 1.5f;    ///< metres: height scale of the curve
    ef::Vector3 Bias{0.0f};          ///< added to the target position
    float _totalScriptableWay = 0.9f;  ///< fraction of the flight that is scripted before release

protected:
    virtual void OnStartJump() {}
    virtual void OnJumpStep() {}
    virtual void OnJumpEnd(ef::Transform* target) {}
    /// Where the flight aims now: the target's position, or where it was last seen once it
    /// is gone (the body flies on in the same line).
    ef::Vector3 TargetPoint();

private:
    ef::Routine Flight(ef::Transform* target);

    SimpleHandler _jumpStart;
    SimpleHandler _jumpStep;
    SimpleHandler _jumpEnd;
    ef::Ref<ef::Transform> _target;
    ef::Vector3 _lastTargetPoint{0.0f};
    bool _targetLostReported = false;
};

}  // namespace game
