/*
 * Drives the tentacle's head from the panel's drag and keeps the path it took as a list of
 * samples. A forward step moves and turns the head, updates the generators and appends a sample; a
 * pull-back puts the head on an older sample, removes the rings marked after it and shortens the
 * list. The first generator's event sets a flag that marks the next sample as holding a ring.
 * Forward steps wait for the first sample, which the start routine adds after building the
 * generators.
 */
#include "game/octopus/Movment.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/framework/CoroutineSupprot.h"
#include "game/game_controller/VibrateController.h"
#include "game/octopus/FormGenerator.h"
#include "game/octopus/IFollowCamera.h"
#include "game/octopus/InputPanel.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/PlayerDetector.h"
#include "game/octopus/SegmentCreator.h"
#include "game/octopus/ToEnemyRaycaster.h"

namespace game {

EF_REGISTER_COMPONENT(Movment)

namespace {
Movment* g_movment = nullptr;
// A path with fewer samples counts as fully pulled back: MoveBack then returns false, which also
// ends the loop of MoveBackOnceRoutine.
constexpr size_t MinSamplesToPullBack = 6;
}  // namespace

void Movment::Reflect(ef::TypeBuilder<Movment>& t) {
    t.Field("_moveSpeed", &Movment::_moveSpeed)
        .Field("_rotateSpeed", &Movment::_rotateSpeed)
        .Field("_onSegmentRotateSpeed", &Movment::_onSegmentRotateSpeed)
        .Field("_onSegmentMoveSpeed", &Movment::_onSegmentMoveSpeed)
        .Field("_formGenerators", &Movment::_formGenerators)
        .Field("_characterController", &Movment::_characterController)
        .Field("_animator", &Movment::_animator)
        .Field("_mesh", &Movment::_mesh)
        .Field("_segmentCreator", &Movment::_segmentCreator)
        .Field("_segmentDetector", &Movment::_segmentDetector)
        .Field("_enemyDetector", &Movment::_enemyDetector)
        .Field("_toEnemyRaycaster", &Movment::_toEnemyRaycaster)
        .Field("_slimeMove", &Movment::_slimeMove)
        .Field("_smoothFactor", &Movment::_smoothFactor)
        .Field("_slimeSpeed", &Movment::_slimeSpeed)
        .Field("_angleDifferenceToSlime", &Movment::_angleDifferenceToSlime)
        .Field("_nextX", &Movment::_nextX)
        .Field("_nextZ", &Movment::_nextZ)
        .Field("_topY", &Movment::_topY)
        .Field("_updateType", &Movment::_updateType)
        .Field("_moveBackOnceLenth", &Movment::_moveBackOnceLenth)
        .Field("_backMoveSpeed", &Movment::_backMoveSpeed)
        .Field("_onceBackMoveSpeed", &Movment::_onceBackMoveSpeed)
        .Method("CallMoveBack", &Movment::CallMoveBack)
        .Method("MoveBackOnce", &Movment::MoveBackOnce)
        .Method("ResetState", &Movment::ResetState);
}

Movment* Movment::Instance() { return g_movment; }

void Movment::Awake() { g_movment = this; }

float Movment::DeltaTime() const {
    return _updateType == UpdateType::Fixed ? ef::Time::FixedDeltaTime() : ef::Time::DeltaTime();
}

float Movment::CurrentMaxLenth() const {
    LenthController* budget = LenthController::Instance();
    // Without a budget object the budget is 0, and a used length of 0 already meets it, so the
    // head does not move forward.
    return budget ? budget->CurrentMaxLenth() : 0.0f;
}

void Movment::SetAnimatorBool(const char* name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

void Movment::SetEnemyDetectorActive(bool active) {
    if (_enemyDetector) _enemyDetector->GetGameObject()->SetActive(active);
}

void Movment::SetRaycasterActive(bool active) {
    if (_toEnemyRaycaster) _toEnemyRaycaster->SetActive(active);
}

void Movment::SubscribeInput(bool subscribe) {
    InputPanel* panel = InputPanel::Instance();
    if (!panel) return;
    if (subscribe) {
        panel->DragDirectionNoNormilize().Subscribe({this, &Movment::OnDragDirection});
        panel->TapDown().Subscribe({this, &Movment::OnTapDown});
        panel->TapUp().Subscribe({this, &Movment::OnTapUp});
    } else {
        panel->DragDirectionNoNormilize().Unsubscribe({this, &Movment::OnDragDirection});
        panel->TapDown().Unsubscribe({this, &Movment::OnTapDown});
        panel->TapUp().Unsubscribe({this, &Movment::OnTapUp});
    }
}

void Movment::Start() { StartCoroutine(StartRoutine()); }

ef::Routine Movment::StartRoutine() {
    SubscribeInput(true);
    // This height is used twice: steering aims for it while the head is off its own body, and Sway
    // uses it as the mesh's local height.
    _startY = GetTransform()->GetPosition().y;
    for (IFollowCamera* camera : ef::Engine::Current().FindObjectsOfType<IFollowCamera>()) {
        camera->SetFollow(GetTransform(), true);
        camera->UpdateClampEmmidiete();
    }
    co_await ef::WaitForSeconds(0.1f);
    for (auto& generator : _formGenerators) {
        if (!generator) continue;
        generator->Rebuild();
        generator->UpdateStateForward();
        co_await ef::WaitForSeconds(0.1f);
    }
    ef::Transform* head = GetTransform();
    // Added before the ring event is subscribed below, so rings laid while the generators were
    // being built mark no sample.
    _segments.emplace_back(head->GetPosition(), head->GetRotation(), false);
    if (!_formGenerators.empty() && _formGenerators.front())
        _formGenerators.front()->SegmentCreated().Subscribe({this, &Movment::OnSegmentCreated});
    if (_segmentDetector) {
        _segmentDetector->SegmentEnter().Subscribe({this, &Movment::OnSegmentEnter});
        _segmentDetector->SegmentOut().Subscribe({this, &Movment::OnSegmentOut});
        _segmentDetector->ObstacleEnter().Subscribe({this, &Movment::OnObstacleEnter});
        // The object can be destroyed while the routine is still waiting, so OnDestroy needs to
        // know whether this point was reached.
        _detectorsSubscribed = true;
    }
}

void Movment::OnDestroy() {
    SubscribeInput(false);
    if (_detectorsSubscribed && _segmentDetector) {
        _segmentDetector->SegmentEnter().Unsubscribe({this, &Movment::OnSegmentEnter});
        _segmentDetector->SegmentOut().Unsubscribe({this, &Movment::OnSegmentOut});
        _segmentDetector->ObstacleEnter().Unsubscribe({this, &Movment::OnObstacleEnter});
    }
    if (!_formGenerators.empty() && _formGenerators.front())
        _formGenerators.front()->SegmentCreated().Unsubscribe({this, &Movment::OnSegmentCreated});
    if (g_movment == this) g_movment = nullptr;
}

// Swings the mesh sideways on a sine of the phase _x, _smoothFactor wide to each side, and turns
// it toward a point _nextX further along the same curve. The phase moves on in OnDragDirection, so
// the mesh holds its pose while the head stands still.
void Movment::Sway() {
    if (!_slimeMove || !_mesh) return;
    ef::Vector3 local(std::sin(_x) * _smoothFactor, _startY, 0);
    _mesh->SetLocalPosition(local);
    ef::Vector3 next(std::sin(_x + _nextX) * _smoothFactor, _startY, _nextZ);
    // The sway's look-ahead angles are used as they come out in radians, with a quarter
    // turn of yaw added: the look of the crawl is tuned to exactly this.
    ef::Vector3 euler = ef::Math::EulerAngles(ef::Math::LookRotation(next - local)) * ef::Math::Deg2Rad;
    euler.y += 90.0f;
    _mesh->SetLocalRotation(ef::Math::Euler(euler));
}

void Movment::OnDragDirection(ef::Vector3 offset) {
    // Until the start routine has laid the first sample the path does not exist yet;
    // a step now would also stop that routine half-way.
    if (_segments.empty()) return;
    // Meeting the budget exactly already stops the head: length 10 on a budget of 10 gives no
    // step. A zero offset has no direction and could not be normalised below.
    if (!_inputsAvlivable || _lenth >= CurrentMaxLenth() || offset == ef::Vector3(0)) return;
    SetAnimatorBool(IsMovingParameter, true);
    StopAllCoroutines();
    SetAnimatorBool(IsMovingBackParameter, false);

    ef::Transform* head = GetTransform();
    ef::Vector3 d = glm::normalize(offset);
    ef::Vector3 p = head->GetPosition();
    float h = _onSegment ? _topY : _startY;
    // The y part turns the head toward the wanted height: at height 0.2 with 0.5 wanted it is 0.3,
    // beside a ground direction of length 1.
    ef::Vector3 look(d.x, h - p.y, d.z);
    Sway();

    float s = _onSegment ? _onSegmentMoveSpeed : _moveSpeed;
    float t = DeltaTime();
    // The head moves along the way it faces now, not along the drag; the turn comes afterwards and
    // shows in the next step's path.
    ef::Vector3 step = head->Forward() * s * t;
    if (_characterController) _characterController->Move(step);
    else head->SetPosition(p + step);

    float r = _onSegment ? _onSegmentRotateSpeed : _rotateSpeed;
    ef::Quaternion target = ef::Math::LookRotation(glm::normalize(look));
    // The turn per step is limited, so the path bends instead of snapping to the drag: a rate of
    // 180 with a step of 0.02 allows 3.6.
    head->SetRotation(ef::Math::RotateTowards(head->GetRotation(), target, r * t));
    // The phase advances only while the head nearly faces its target, so the sway pauses during
    // sharp turns.
    if (_slimeMove && ef::Math::Angle(head->GetRotation(), target) < _angleDifferenceToSlime) _x += t * _slimeSpeed;

    for (auto& generator : _formGenerators)
        if (generator) generator->UpdateStateForward();
    _lenth += s * t;
    // Taken after the move, the turn and the generators' update, so it holds the final pose and a
    // ring reported by then marks this sample. Clearing the flag next keeps that ring from marking
    // the following sample too.
    _segments.emplace_back(head->GetPosition(), head->GetRotation(), _nextSegmentContains);
    _nextSegmentContains = false;
    SetRaycasterActive(true);
    _onMoveForward.Invoke(MoveData(_moveSpeed * t, _rotateSpeed * t, _lenth));
}

// Moves the head back by `speed` samples. False means that the path was too short, nothing moved
// and the state was reset.
bool Movment::MoveBack(int speed) {
    if (_segments.size() < MinSamplesToPullBack) {
        ResetState();
        return false;
    }
    SetAnimatorBool(IsMovingBackParameter, true);
    SetRaycasterActive(false);
    int count = static_cast<int>(_segments.size());
    // The clamp moves at least one sample and keeps the first. With 10 samples and speed 3 the
    // head goes to index 6, samples 7 to 9 are dropped and 7 remain; speed 50 becomes 9 and leaves
    // one.
    speed = std::clamp(speed, 1, count - 1);
    const MoveSegment& target = _segments[count - 1 - speed];
    ef::Transform* head = GetTransform();
    ef::Vector3 jump = target.Position - head->GetPosition();
    head->SetPositionAndRotation(target.Position, target.Rotation);
    for (int i = count - speed; i < count; ++i) {
        // Each marked sample stands for one ring, so one segment object and one ring per generator
        // go with it; this keeps body, mesh and path in step.
        if (!_segments[i].IsMeshSegment) continue;
        if (_segmentCreator) _segmentCreator->RemoveLastSegement();
        for (auto& generator : _formGenerators)
            if (generator) {
                generator->RemoveLastSegment();
                generator->UpdateSimple();
            }
        _nextSegmentContains = false;
    }
    _segments.resize(count - speed);
    // Gives back the straight distance of the jump: (3, 0, 4) takes 5 off the used length.
    _lenth -= glm::length(jump);
    SetEnemyDetectorActive(false);
    // A coroutine started on this component would be cancelled by StopAllCoroutines in the next
    // forward step, leaving the detector off.
    CoroutineSupprot::StartSupportCoroutine(this, SwitchOnEnemyDetectorLater());
    _onMoveBack.Invoke(speed, _lenth);
    return true;
}

ef::Routine Movment::SwitchOnEnemyDetectorLater() {
    // The movement may be destroyed during the wait, so it is held through a Ref and checked
    // afterwards.
    ef::Ref<Movment> self(this);
    co_await ef::WaitForSeconds(0.1f);
    if (self) self->SetEnemyDetectorActive(true);
}

void Movment::CallMoveBack() { MoveBack(_backMoveSpeed); }

void Movment::MoveBackOnce() {
    // Drops a pull-back already under way; the new one works out its target from the length left
    // at this moment.
    StopAllCoroutines();
    StartCoroutine(MoveBackOnceRoutine());
}

ef::Routine Movment::MoveBackOnceRoutine() {
    SetRaycasterActive(false);
    // A short tentacle aims for 0 instead of a negative length: with a pull of 3, length 8 gives 5
    // and length 2 gives 0, given a budget at least that large.
    float targetLenth = std::clamp(_lenth - _moveBackOnceLenth, 0.0f, CurrentMaxLenth());
    // Drags must stay blocked until the end: a forward step calls StopAllCoroutines, which would
    // cut this routine off before it turns the detectors and the input back on.
    _inputsAvlivable = false;
    SetEnemyDetectorActive(false);
    // While this is set OnObstacleEnter ignores hits, which would otherwise restart the pull-back
    // with a new target further back.
    _isMovingBack = true;
    while (targetLenth < _lenth && MoveBack(_onceBackMoveSpeed)) co_await ef::WaitForFixedUpdate();
    _isMovingBack = false;
    SetEnemyDetectorActive(true);
    SetRaycasterActive(true);
    _inputsAvlivable = true;
    ResetState();
}

// Clears only the movement flags and their animator parameters; the path, the length and the input
// block stay as they are.
void Movment::ResetState() {
    _isMoving = false;
    _isMovingBack = false;
    SetAnimatorBool(IsMovingParameter, false);
    SetAnimatorBool(IsMovingBackParameter, false);
}

void Movment::OnTapDown() {
    SetAnimatorBool(IsMovingParameter, true);
    _isMoving = true;
}

void Movment::OnTapUp() {
    SetAnimatorBool(IsMovingParameter, false);
    _isMoving = false;
}

// While the head is over its own body, forward steps use the segment speeds and aim for _topY
// instead of the starting height.
void Movment::OnSegmentEnter() { _onSegment = true; }
void Movment::OnSegmentOut() { _onSegment = false; }
// The ring's pose is not needed, because the next sample stores the head's own.
void Movment::OnSegmentCreated(ef::Vector3, ef::Quaternion) { _nextSegmentContains = true; }

void Movment::OnObstacleEnter() {
    if (_isMovingBack) return;
    if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
    MoveBackOnce();
}

}  // namespace game
