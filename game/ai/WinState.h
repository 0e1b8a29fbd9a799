#pragma once
// The end of a guard's story once the level is won: it keeps whatever pose it had and
// never leaves this state.
#include "game/ai/AIState.h"

namespace game {

class WinState : public AIState {
    EF_COMPONENT(WinState, AIState)
public:
    static void Reflect(ef::TypeBuilder<WinState>& t);

    AIState* GetNextState(bool) override { return this; }
    void EnterState(const TargetPositionInfo&) override {}
    void ExitState() override {}
    void ProcessingTick(bool) override {}

    /// Kept for level data that sets it; nothing waits on it.
    float _finalActionDelay = 0.5f;
};

}  // namespace game
