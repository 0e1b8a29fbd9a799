#pragma once
// The two timers of a state that escalates after unbroken sight and settles after
// unbroken loss (a guard's stare, a camera's tracking): every frame the state reports
// whether it sees; a report of the other kind cancels the running timer and starts its
// own from zero. When a timer runs out its successor becomes the decision, which the
// state hands to its manager from the next frame's GetNextState.
#include "engine/core/Behaviour.h"
#include "game/framework/CustomCoroutine.h"

namespace game {

class AIState;

class SightCountdowns {
public:
    /// The timers run on `owner`'s routines; `owner` is the undecided answer.
    explicit SightCountdowns(AIState* owner);
    SightCountdowns(const SightCountdowns&) = delete;
    SightCountdowns& operator=(const SightCountdowns&) = delete;

    /// Forgets any decision (the state is entered again).
    void Reset() { _decision = _owner; }
    /// The owner while undecided, else the successor whose timer ran out.
    AIState* Decision() const { return _decision; }
    bool Decided() const { return _decision != _owner; }

    /// Seen this frame: unless the sight timer runs already, stop the loss timer and
    /// start the sight timer towards `next` over `duration` seconds. Nothing without a
    /// successor.
    void Seen(float duration, AIState* next);
    /// Not seen this frame: the same the other way round.
    void Unseen(float duration, AIState* next);
    void Stop();

    bool SightTimerRunning() const { return _toAggro.IsProcessing(); }
    bool LossTimerRunning() const { return _toCalm.IsProcessing(); }

private:
    ef::Routine Countdown(float duration, AIState* next);

    AIState* _owner;
    AIState* _decision;
    CustomCoroutine<float, AIState*> _toAggro;
    CustomCoroutine<float, AIState*> _toCalm;
};

}  // namespace game
