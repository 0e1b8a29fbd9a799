#pragma once
// A guard's or a camera's state machine, on the owner's AI object (which it removes when
// the guard dies). Every frame it asks the current state for its successor, given whether
// the field of view sees the octopus now; on a change it exits the old state, enters the
// new one with the field of view's record of the octopus, recolours the cone and switches
// the symbol above the head. After all per-frame updates it ticks the current state.
// Alarms force the going-to-check state; the level's end resets the start state.
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/AIType.h"
#include "game/ai/IAIStatesManager.h"
#include "game/framework/Handlers.h"

namespace ef {
class Animator;
}

namespace game {

class AIState;
class AIStatesDisplay;
class AIMovementController;
class IFieldOfView;

class AIStatesManager : public ef::Behaviour, public IAIStatesManager {
    EF_COMPONENT(AIStatesManager, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AIStatesManager>& t);

    static constexpr const char* ANIMATOR_RESET_ATTACK_NAME = "Reset Attack";

    AIStatesHandler::Access& Destroyed() { return _destroyed; }
    AIState* StartState() const { return _startState.Get(); }
    AIState* CurrentState() const { return _currentState.Get(); }
    AIType GetAIType() const override { return _aIType; }
    /// The field of view's node.
    ef::Transform* Parent() const;
    /// Whether the field of view sees the octopus now (false without one).
    bool TargetIsDetected() const;

    void Activate() override;
    void Deactivate() override;
    void ResetStates();
    void ResetStates(ef::Vector3 position);
    void ForceGoingToCheckState(const TargetPositionInfo& targetInfo) override;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The states this guard carries; the manager reads only the first two.
    ef::Ref<AIState> SecurityState;
    ef::Ref<AIState> PatrolingState;
    ef::Ref<AIState> LookAroundState;
    ef::Ref<AIState> LookingAtSuspiciousPointState;
    ef::Ref<AIState> ChasingState;
    ef::Ref<AIState> GoingToLastTargetPositionState;
    ef::Ref<AIState> LookAroundCalmyState;

    // Tunables. _fieldOfView names a component implementing IFieldOfView.
    AIType _aIType = AIType::Patroling;
    ef::Ref<ef::Component> _fieldOfView;
    ef::Ref<AIStatesDisplay> _statesDisplay;
    ef::Ref<AIMovementController> _movementController;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<AIState> _startState;
    ef::Ref<AIState> _goingToCheckState;

private:
    IFieldOfView* FieldOfView() const;
    /// What the field of view holds about the octopus, as a record for the states.
    TargetPositionInfo GetTargetPositionInfo() const;
    void StateChangingAction(const TargetPositionInfo& info);
    void ShowAlertLevel(const AIState& state);
    void OnLevelFinish();
    void SubscribeLevelFinish(bool subscribe);

    AIStatesHandler _destroyed;
    ef::Ref<AIState> _currentState;
    ef::Ref<AIState> _previousState;
    bool _finishSubscribed = false;
    bool _reportedNoCheckState = false;
    // The field of view as its interface, cast once per component it names (asked for
    // several times per frame). Kept with the component's dynamic type: a new component
    // at a freed one's address is cast afresh.
    mutable const ef::Component* _castFrom = nullptr;
    mutable const std::type_info* _castType = nullptr;
    mutable IFieldOfView* _castFieldOfView = nullptr;
};

}  // namespace game
