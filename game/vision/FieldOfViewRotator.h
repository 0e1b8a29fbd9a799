#pragma once
// Turns a guard's vision cone and makes the head follow. Four timed rotations move the
// cone node: to a world yaw, to a direction, tracking a point, and back to straight
// ahead. After each frame's animation the cone's local yaw is added to the head bone's
// animated pose, so the head turns about its own up axis on top of its clip.
//
// At most one of the yaw and direction turns runs at a time; tracking may run with them
// (the later write in the frame wins); the return to default stops the other three. When
// no routine runs the head keeps its last turn. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/ai/IFieldOfViewRotator.h"
#include "game/framework/CustomCoroutine.h"

namespace game {

class FieldOfViewRotator : public ef::Behaviour, public IFieldOfViewRotator {
    EF_COMPONENT(FieldOfViewRotator, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FieldOfViewRotator>& t);

    /// Seconds the return to straight ahead takes.
    static constexpr float DefaultReturnDuration = 0.2f;
    /// Tracking ends once the cone is this close (degrees) to its goal.
    static constexpr float TrackingTolerance = 0.01f;

    /// Turns the cone to world yaw `finalAngle` (degrees) over `duration` seconds along `curve`.
    void RotateByAngle(float finalAngle, float duration, ef::Ease curve);
    /// Turns the cone's forward axis to `finalDirection` over `duration` seconds along `curve`.
    void RotateInDirection(ef::Vector3 finalDirection, float duration, ef::Ease curve);
    /// Closes the fraction frame time × `speed` of the angle to `position` every frame;
    /// called every frame by a state that stares at the octopus.
    void TrackPosition(ef::Vector3 position, float speed) override;
    /// Back to straight ahead in 0.2 s; stops the other three.
    void RotateToDefault() override;
    /// Stops the yaw, direction and tracking turns.
    void StopRotating();

    /// The routine bodies; a state's own routine may await them directly.
    ef::Routine RotatingToAngle(float finalAngle, float duration, ef::Ease curve) override;
    ef::Routine RotatingInDirection(ef::Vector3 finalDirection, float duration, ef::Ease curve);

    bool IsRotating() const;
    float NodeYaw() const override;
    /// The yaw added to the head this frame (degrees).
    float HeadYawOffset() const { return _currentOffset.y; }

    void Awake() override;
    /// The head follow: animated head angles plus the cone's local yaw.
    void LateUpdate() override;

    ef::Ref<ef::Transform> _fov;   ///< the vision cone node that is turned
    ef::Ref<ef::Transform> _bone;  ///< the head bone that follows

private:
    ef::Routine Tracking();
    ef::Routine RotatingToDefault();
    void UpdateOffset();

    CustomCoroutine<float, float, ef::Ease> _rotationByAngle{this, &FieldOfViewRotator::RotatingToAngle};
    CustomCoroutine<ef::Vector3, float, ef::Ease> _rotationInDirection{this, &FieldOfViewRotator::RotatingInDirection};
    CustomCoroutine<> _tracking{this, &FieldOfViewRotator::Tracking};
    CustomCoroutine<> _rotationToDefault{this, &FieldOfViewRotator::RotatingToDefault};
    ef::Vector3 _currentHeadAngles{0.0f};
    ef::Vector3 _currentOffset{0.0f};
    ef::Quaternion _trackingRotation{1, 0, 0, 0};
    float _trackingSpeed = 0;
};

}  // namespace game
