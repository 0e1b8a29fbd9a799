/*
 * Runs two opposing countdowns that write into one shared decision. A report leaves its own
 * countdown alone while that is running, so repeating it every frame does not restart the wait.
 */
#include "game/ai/SightCountdowns.h"

#include "game/ai/AIState.h"

namespace game {

SightCountdowns::SightCountdowns(AIState* owner)
    : _owner(owner),
      _decision(owner),
      _toAggro(owner, [this](float duration, AIState* next) { return Countdown(duration, next); }),
      _toCalm(owner, [this](float duration, AIState* next) { return Countdown(duration, next); }) {}

ef::Routine SightCountdowns::Countdown(float duration, AIState* next) {
    co_await ef::WaitForSeconds(duration);
    _decision = next;
}

void SightCountdowns::Seen(float duration, AIState* next) {
    // Returns before the stop below, so a report without a successor leaves the opposite countdown
    // running.
    if (!next || _toAggro.IsProcessing()) return;
    _toCalm.Stop();
    _toAggro.Start(duration, next);
}

void SightCountdowns::Unseen(float duration, AIState* next) {
    if (!next || _toCalm.IsProcessing()) return;
    _toAggro.Stop();
    _toCalm.Start(duration, next);
}

// The decision stays as it is; Reset is what clears it.
void SightCountdowns::Stop() {
    _toAggro.Stop();
    _toCalm.Stop();
}

}  // namespace game
