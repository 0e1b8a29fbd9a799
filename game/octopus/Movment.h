#pragma once
// Moves the octopus's head, the tip of its one long tentacle. While the player drags,
// the head crawls forward at a fixed speed, turning toward the drag, and records its
// pose after every step as a path sample; pulling back walks the head back along the
// samples, deleting them and shrinking the tentacle mesh ring by ring. The distance
// crawled is the used length, capped by the length budget. Touching an obstacle or
// running out of health forces a pull-back by a fixed length.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"
#include "game/octopus/MoveData.h"
#include "game/octopus/MoveSegment.h"

namespace ef {
class Animator;
class CharacterController;
}  // namespace ef

namespace game {

class FormGenerator;
class PlayerDetector;
class SegmentCreator;
class ToEnemyRaycaster;

enum class UpdateType { Update = 0, Fixed = 1 };

class Movment : public ef::Behaviour {
    EF_COMPONENT(Movment, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Movment>& t);
    static Movment* Instance();

    static constexpr const char* IsMovingParameter = "Is Moving";
    static constexpr const char* IsMovingBackParameter = "Is Moving Back";

    MoveHandler::Access& OnMoveForward() { return _onMoveForward; }
    MoveBackHandler::Access& OnMoveBack() { return _onMoveBack; }

    /// Pull back by `speed` samples once; false when the path is too short.
    bool MoveBack(int speed);
    void CallMoveBack();
    /// A forced pull-back of _moveBackOnceLenth.
    void MoveBackOnce();
    void ResetState();

    bool IsMoving() const { return _isMoving; }
    bool IsMovingBack() const { return _isMovingBack; }
    float Lenth() const { return _lenth; }
    const std::vector<MoveSegment>& Segments() const { return _segments; }
    float DeltaTime() const;
    UpdateType GetUpdateType() const { return _updateType; }
    bool OnSegment() const { return _onSegment; }

    // Handlers (public so tests and tools can drive them like the input panel does).
    void OnDragDirection(ef::Vector3 offset);
    void OnTapDown();
    void OnTapUp();
    void OnSegmentEnter();
    void OnSegmentOut();
    void OnObstacleEnter();
    void OnSegmentCreated(ef::Vector3 position, ef::Quaternion rotation);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tunables, set in the scene.
    float _moveSpeed = 2;
    float _rotateSpeed = 180;
    float _onSegmentRotateSpeed = 120;
    float _onSegmentMoveSpeed = 1.5f;
    std::vector<ef::Ref<FormGenerator>> _formGenerators;
    ef::Ref<ef::CharacterController> _characterController;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::Transform> _mesh;
    ef::Ref<SegmentCreator> _segmentCreator;
    ef::Ref<PlayerDetector> _segmentDetector;
    ef::Ref<PlayerDetector> _enemyDetector;
    ef::Ref<ToEnemyRaycaster> _toEnemyRaycaster;
    bool _slimeMove = false;
    float _smoothFactor = 0.1f;
    float _slimeSpeed = 5;
    float _angleDifferenceToSlime = 15;
    float _nextX = 0.5f;
    float _nextZ = 0.5f;
    float _topY = 0.6f;
    UpdateType _updateType = UpdateType::Fixed;
    float _moveBackOnceLenth = 1.5f;
    int _backMoveSpeed = 2;
    int _onceBackMoveSpeed = 2;

private:
    ef::Routine StartRoutine();
    ef::Routine MoveBackOnceRoutine();
    ef::Routine SwitchOnEnemyDetectorLater();
    void SetAnimatorBool(const char* name, bool value);
    void SetEnemyDetectorActive(bool active);
    void SetRaycasterActive(bool active);
    float CurrentMaxLenth() const;
    void Sway();
    void SubscribeInput(bool subscribe);

    MoveHandler _onMoveForward;
    MoveBackHandler _onMoveBack;
    bool _isMoving = false;
    bool _isMovingBack = false;
    float _lenth = 0;
    float _x = 0;
    float _startY = 0;
    bool _onSegment = false;
    std::vector<MoveSegment> _segments;
    bool _nextSegmentContains = false;
    bool _inputsAvlivable = true;
    bool _detectorsSubscribed = false;
};

}  // namespace game
