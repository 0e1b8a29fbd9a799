#pragma once
// The game camera rig, one per level scene. The rig's node follows a target (the
// tentacle head in play, the freed small octopus on a win) every physics step, held
// inside rectangular X/Z limits that glide toward those of the camera area the target
// last entered. The camera is a child of the rig posed from one of three points: the
// menu view before play, the default view in play and the finish view after the level
// ends; the field of view eases between the menu's and play's.
#include "engine/core/Behaviour.h"
#include "game/level/CameraState.h"
#include "game/level/ViewportExtent.h"
#include "game/octopus/IFollowCamera.h"

namespace ef {
class Camera;
}

namespace game {

class CameraArea;

class CameraContolller : public ef::Behaviour, public IFollowCamera {
    EF_COMPONENT(CameraContolller, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CameraContolller>& t);
    static CameraContolller* Instance();

    /// Follow `followTransform` from now on; with `emmidiete` the rig jumps to it at once.
    void SetFollow(ef::Transform* followTransform, bool emmidiete) override;
    /// The rig jumps to the target, held inside the current limits.
    void UpdateClampEmmidiete() override;
    /// The limits start gliding toward `cameraArea`'s (a glide under way is replaced).
    void SetClamArea(CameraArea* cameraArea);
    void SetState(CameraState cameraState, bool emmidiete);
    /// Hands the camera to two routines that ease it onto `target`'s pose.
    void MovaCameraAt(ef::Transform* target);
    void SetFieldOfView(int value);
    void DoFieldOfView(int value);
    void Stop() { _isStopped = true; }
    void Move() { _isStopped = false; }
    void MoveAtFollow();

    ef::Camera* Camera() const { return _camera.Get(); }
    CameraState State() const { return _state; }
    CameraArea* Area() const { return _area.Get(); }
    /// The current limits: x min, x max, z min, z max.
    ef::Vector4 Limits() const;
    ef::Transform* Target() const { return _target.Get(); }
    /// Where the followed target stood in the camera's view over the play view, from the
    /// first frame of play to the level's end.
    const ViewportExtent& PlayFraming() const { return _playFraming; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsClamped = true;
    ef::Ref<ef::Transform> _target;
    ef::Ref<ef::Transform> _defaultPoint, _finishPoint, _mainMenuPoint;
    ef::Ref<ef::Camera> _camera;
    /// The see-through handler (an IVisualObstacleHandler) that tracks the same target.
    ef::Ref<ef::Behaviour> _visualObstacleHandler;
    float _speed = 5;             ///< follow rate per second
    float _clampSpeed = 2;        ///< rate per second at which the limits glide
    float _changeStateSpeed = 3;  ///< position rate of MovaCameraAt, per second
    float _changeRotateSpeed = 3; ///< rotation rate of MovaCameraAt, per second
    float _fOVDuration = 0.6f;    ///< seconds of a field-of-view tween
    float _mainMenuFOV = 50;      ///< degrees
    float _defaultFOV = 60;       ///< degrees
    bool _fixed = true;           ///< follow in the physics step
    float _positionDuration = 0.8f;
    float _rotationDuration = 0.8f;

private:
    ef::Routine StartRoutine();
    ef::Routine ClampRoutine();
    ef::Routine PositionRoutine(ef::Ref<ef::Transform> target);
    ef::Routine RotationRoutine(ef::Ref<ef::Transform> target);
    void OnGameView();
    void OnLevelFinish();
    void PoseAt(ef::Transform* point, bool emmidiete);
    ef::Vector3 Clamped(ef::Vector3 position) const;
    void Subscribe(bool subscribe);

    bool _isStopped = false;
    float _clampedXPositionMin = -100, _clampedXPositionMax = 1000;
    float _clampedZPositionMin = -100, _clampedZPositionMax = 100;
    ef::RoutineHandle _clampCoroutine;
    ef::Ref<CameraArea> _area;
    CameraState _state = CameraState::MainMenu;
    bool _subscribed = false;
    ViewportExtent _playFraming;
};

}  // namespace game
