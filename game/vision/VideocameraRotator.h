#pragma once
// Turns a security camera's head on its wall mount: timed sweeps to a local yaw (each
// completed one flips the direction of the next), and tracking of a point at a fixed
// number of degrees per physics step. The head never turns further than `_angleClamp`
// either side of the mount. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/framework/CustomCoroutine.h"
#include "game/vision/RotationDirection.h"

namespace game {

class VideocameraRotator : public ef::Behaviour {
    EF_COMPONENT(VideocameraRotator, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<VideocameraRotator>& t);

    /// Tracking ends once the head is this close (degrees) to its goal.
    static constexpr float TrackingTolerance = 0.01f;

    RotationDirection CurrentRotationDirection() const { return _currentRotationDirection; }
    /// Local Euler angles of the head, each in [0, 360).
    ef::Vector3 VideocameraLocalAngles() const;
    float AngleClamp() const { return _angleClamp; }
    /// Whether the head is following a point now.
    bool IsTracking() const { return _tracking.IsProcessing(); }

    /// Aims the head at `position` (level: the head keeps its pitch), turning at most
    /// `speed` degrees per physics step; a new call only moves the goal.
    void TrackPosition(ef::Vector3 position, float speed);
    void StopTracking();
    /// Turns the head to local yaw `finalLocalAngle` (degrees, signed) over `duration`
    /// seconds along `curve`, then flips the sweep direction. A routine for the caller to
    /// await.
    ef::Routine RotatingToAngle(float finalLocalAngle, float duration, ef::Ease curve);

    void Start() override;

    ef::Ref<ef::Transform> _videocamera;  ///< the head that turns
    float _angleClamp = 80;               ///< degrees either side of the mount
    RotationDirection _currentRotationDirection = RotationDirection::ToRight;

private:
    ef::Routine Tracking();
    void ClampYaw(ef::Transform& head) const;

    CustomCoroutine<> _tracking{this, &VideocameraRotator::Tracking};
    ef::Quaternion _trackingRotation{1, 0, 0, 0};
    float _trackingSpeed = 0;
};

}  // namespace game
