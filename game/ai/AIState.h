#pragma once
// One state of a guard's or camera's state machine, a component on the AI object. The
// state decides its own way on: GetNextState returns itself to stay, its aggressive
// successor when it escalates or its calm successor when it settles (both wired in the
// level). The manager enters, exits and ticks it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/TargetPositionInfo.h"
#include "game/game_controller/FOVMaterial.h"

namespace game {

class AIState : public ef::Behaviour {
    EF_COMPONENT(AIState, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AIState>& t);

    /// The alert level this state shows: cone colour and head symbol.
    FOVMaterial AppropriateFOVMaterial() const { return _appropriateFOVMaterial; }

    /// Once per frame while current: this state to stay, or the state to switch to.
    virtual AIState* GetNextState(bool targetVisibility) = 0;
    /// The state becomes current (or is forced again while current).
    virtual void EnterState(const TargetPositionInfo& info) = 0;
    /// Another state takes over, or the machine resets.
    virtual void ExitState() = 0;
    /// Once per frame after all per-frame updates while current.
    virtual void ProcessingTick(bool targetIsVisible) = 0;

    /// The successor named in the level, or this state (with an error naming the field,
    /// once) when the level names none: a guard then stays as it is instead of dropping
    /// out of its machine.
    AIState* NextAggressiveState();
    AIState* NextCalmState();

    FOVMaterial _appropriateFOVMaterial = FOVMaterial::Calm;
    ef::Ref<AIState> _nextAggressiveState;
    ef::Ref<AIState> _nextCalmState;

protected:
    TargetPositionInfo _targetPositionInfo;

private:
    AIState* Successor(const ef::Ref<AIState>& state, const char* field, bool& reported);

    bool _reportedAggressive = false;
    bool _reportedCalm = false;
};

}  // namespace game
