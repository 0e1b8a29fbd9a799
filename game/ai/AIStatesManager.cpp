/*
 * Drives the state machine of a guard or camera. Activate enters the start state; from then on
 * Update asks the current state for its successor and LateUpdate ticks it. _currentState is where
 * the machine should be and _previousState is the state last entered, so a difference between them
 * is what triggers StateChangingAction. Alarms and resets set _currentState from outside and use
 * the same transition. The field of view supplies detection and the last known player position,
 * and shows the alert colour.
 */
#include "game/ai/AIStatesManager.h"

#include <exception>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/ai/AIMovementController.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesDisplay.h"
#include "game/game_controller/IFieldOfView.h"
#include "game/game_controller/LevelController.h"

namespace game {

EF_REGISTER_COMPONENT(AIStatesManager)

void AIStatesManager::Reflect(ef::TypeBuilder<AIStatesManager>& t) {
    t.Field("SecurityState", &AIStatesManager::SecurityState)
        .Field("PatrolingState", &AIStatesManager::PatrolingState)
        .Field("LookAroundState", &AIStatesManager::LookAroundState)
        .Field("LookingAtSuspiciousPointState", &AIStatesManager::LookingAtSuspiciousPointState)
        .Field("ChasingState", &AIStatesManager::ChasingState)
        .Field("GoingToLastTargetPositionState", &AIStatesManager::GoingToLastTargetPositionState)
        .Field("LookAroundCalmyState", &AIStatesManager::LookAroundCalmyState)
        .Field("_aIType", &AIStatesManager::_aIType)
        .Field("_fieldOfView", &AIStatesManager::_fieldOfView)
        .Field("_statesDisplay", &AIStatesManager::_statesDisplay)
        .Field("_movementController", &AIStatesManager::_movementController)
        .Field("_animator", &AIStatesManager::_animator)
        .Field("_startState", &AIStatesManager::_startState)
        .Field("_goingToCheckState", &AIStatesManager::_goingToCheckState)
        .Method("Activate", &AIStatesManager::Activate)
        .Method("Deactivate", &AIStatesManager::Deactivate);
}

// Caches the dynamic_cast, which would otherwise run several times a frame. The cache is keyed by
// address and dynamic type together, because a new component of another class could be allocated
// where an old one stood. A failed cast is cached too and gives null.
IFieldOfView* AIStatesManager::FieldOfView() const {
    ef::Component* fov = _fieldOfView.Get();
    if (!fov) return nullptr;
    if (fov != _castFrom || typeid(*fov) != *_castType) {
        _castFrom = fov;
        _castType = &typeid(*fov);
        _castFieldOfView = dynamic_cast<IFieldOfView*>(fov);
    }
    return _castFieldOfView;
}

ef::Transform* AIStatesManager::Parent() const {
    ef::Component* fov = _fieldOfView.Get();
    return fov ? fov->GetTransform() : nullptr;
}

bool AIStatesManager::TargetIsDetected() const {
    IFieldOfView* fov = FieldOfView();
    return fov && fov->TargetIsDetected();
}

// Passes on the last position and direction the field of view recorded, which need not be where
// the player is now.
TargetPositionInfo AIStatesManager::GetTargetPositionInfo() const {
    IFieldOfView* fov = FieldOfView();
    if (!fov) return {};
    return TargetPositionInfo(TargetPositionInfo::PlayerNode(), fov->LastPlayerPosition(), fov->LastPlayerDirection());
}

void AIStatesManager::Activate() {
    // The AI type overrides the wired start state for guards; a camera keeps the _startState set
    // in the level.
    if (_aIType == AIType::Patroling) _startState = PatrolingState;
    else if (_aIType == AIType::Security) _startState = SecurityState;
    if (_aIType != AIType::Camera) SubscribeLevelFinish(true);
    // Making both equal keeps the first Update from seeing a change and entering the start state a
    // second time. It also bypasses StateChangingAction, as there is no earlier state to exit.
    _currentState = _previousState = _startState;
    AIState* start = _startState.Get();
    if (!start) {
        if (_aIType != AIType::Camera)
            ef::Log::Error("AIStatesManager on '" + GetGameObject()->GetName() + "': no " +
                           (_aIType == AIType::Patroling ? "PatrolingState" : "SecurityState") +
                           " to start in; the guard stands still");
        return;
    }
    ShowAlertLevel(*start);
    start->EnterState(TargetPositionInfo{});
}

void AIStatesManager::Deactivate() {
    // A guard's death must go through even if its AI is half broken.
    try {
        ResetStates();
    } catch (const std::exception& e) {
        ef::Log::Warning(std::string("AIStatesManager.Deactivate: ") + e.what());
    }
    ef::Object::Destroy(GetGameObject());
    _destroyed.Invoke(this);
}

// Detection is cancelled first, so the next Update does not escalate again from a stale sighting.
// The transition runs even when the machine is already in its start state, which is then exited
// and entered afresh. Without a start state, _currentState becomes empty and the machine idles.
void AIStatesManager::ResetStates() {
    if (IFieldOfView* fov = FieldOfView()) fov->CancelTargetDetection();
    _currentState = _startState;
    if (_currentState) StateChangingAction(GetTargetPositionInfo());
}

void AIStatesManager::ResetStates(ef::Vector3 position) {
    // The move comes first so that the start state is entered from the new position.
    if (AIMovementController* legs = _movementController.Get()) legs->SetPositionInstantly(position);
    ResetStates();
}

void AIStatesManager::ForceGoingToCheckState(const TargetPositionInfo& targetInfo) {
    // A guard that sees the player already has better information than an alarm could give.
    if (TargetIsDetected()) return;
    AIState* check = _goingToCheckState.Get();
    if (!check) {
        // Without a state to send it to, the alarm must not stop the guard's machine.
        if (!_reportedNoCheckState)
            ef::Log::Error("AIStatesManager on '" + GetGameObject()->GetName() +
                           "': _goingToCheckState names no state; alarms are ignored");
        _reportedNoCheckState = true;
        return;
    }
    AIState* before = _currentState.Get();
    _currentState = check;
    // A guard already checking an alarm is only entered again with the new target information; the
    // full transition would exit the state and show the same alert level once more.
    if (check != before) StateChangingAction(targetInfo);
    else check->EnterState(targetInfo);
}

// The comparison is with the last entered state, so a state returning itself costs nothing. A null
// answer empties _currentState, and both per-frame methods then do nothing until a reset or an
// alarm supplies a state.
void AIStatesManager::Update() {
    AIState* current = _currentState.Get();
    if (!current) return;
    AIState* next = current->GetNextState(TargetIsDetected());
    _currentState = next;
    if (next && next != _previousState.Get()) StateChangingAction(GetTargetPositionInfo());
}

void AIStatesManager::LateUpdate() {
    if (AIState* current = _currentState.Get()) current->ProcessingTick(TargetIsDetected());
}

// The old state exits before the new one enters, so its cleanup cannot undo what the new one sets
// up. _previousState is updated last because until then it still names the state to exit.
void AIStatesManager::StateChangingAction(const TargetPositionInfo& info) {
    if (AIState* previous = _previousState.Get()) previous->ExitState();
    AIState* current = _currentState.Get();
    if (!current) return;
    current->EnterState(info);
    ShowAlertLevel(*current);
    _previousState = _currentState;
}

void AIStatesManager::ShowAlertLevel(const AIState& state) {
    if (IFieldOfView* fov = FieldOfView()) fov->SetFOVColor(state.AppropriateFOVMaterial());
    if (AIStatesDisplay* display = _statesDisplay.Get()) display->DisplayAppropriateState(state.AppropriateFOVMaterial());
}

// The reset returns the guard to its start state; the trigger is for the animator, which may still
// be in the middle of an attack.
void AIStatesManager::OnLevelFinish() {
    ResetStates();
    if (ef::Animator* animator = _animator.Get()) animator->SetTrigger(ANIMATOR_RESET_ATTACK_NAME);
}

// The flag makes repeated calls harmless: Activate may run twice without a double subscription,
// and OnDestroy may run on an object that never subscribed. If the level controller is already
// gone, there is nothing to unsubscribe from.
void AIStatesManager::SubscribeLevelFinish(bool subscribe) {
    LevelController* level = LevelController::Instance();
    if (!level || subscribe == _finishSubscribed) return;
    if (subscribe) level->LevelFinish().Subscribe({this, &AIStatesManager::OnLevelFinish});
    else level->LevelFinish().Unsubscribe({this, &AIStatesManager::OnLevelFinish});
    _finishSubscribed = subscribe;
}

void AIStatesManager::OnDestroy() { SubscribeLevelFinish(false); }

}  // namespace game
