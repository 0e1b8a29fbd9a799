/*
 * Resolves the two successor states for the concrete states that derive from this class. Both
 * lookups go through Successor, which falls back to the current state when a reference is empty.
 */
#include "game/ai/AIState.h"

#include "engine/core/Log.h"

namespace game {

EF_REGISTER_COMPONENT(AIState)

void AIState::Reflect(ef::TypeBuilder<AIState>& t) {
    t.Field("_appropriateFOVMaterial", &AIState::_appropriateFOVMaterial)
        .Field("_nextAggressiveState", &AIState::_nextAggressiveState)
        .Field("_nextCalmState", &AIState::_nextCalmState);
}

AIState* AIState::NextAggressiveState() { return Successor(_nextAggressiveState, "_nextAggressiveState", _reportedAggressive); }
AIState* AIState::NextCalmState() { return Successor(_nextCalmState, "_nextCalmState", _reportedCalm); }

// The flag is passed by reference so that each field has its own: a missing calm successor is
// still logged after a missing aggressive one.
AIState* AIState::Successor(const ef::Ref<AIState>& state, const char* field, bool& reported) {
    if (AIState* next = state.Get()) return next;
    if (!reported) {
        reported = true;
        ef::Log::Error(std::string(GetType().name) + " on '" + GetGameObject()->GetName() + "': " + field +
                       " names no state; the guard stays in this one");
    }
    return this;
}

}  // namespace game
