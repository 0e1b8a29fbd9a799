#pragma once
// Keeps the running routines and resumes them at the frame's routine points. Owned by
// the Engine; behaviours start and stop routines through it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace ef {

/// Clock readings the scheduler needs; the Engine supplies them.
struct RoutineClock {
    double scaledTime = 0;
    double realTime = 0;
    uint64_t frame = 0;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// Runs the routine at once up to its first wait. `owner` may be empty (unowned).
    RoutineHandle Start(Routine routine, const std::shared_ptr<ObjectControl>& owner);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const ObjectControl* owner);

    /// The frame's points: physics steps, after Update, and after rendering.
    void ResumeFixedUpdate();
    void ResumeFramePhase();
    void ResumeEndOfFrame();

    size_t RunningCount() const;
    const RoutineClock& Clock() const { return _clock; }
    RoutineClock& MutableClock() { return _clock; }

    /// A routine of `state` suspends on a wait of `kind` (called by the awaiters).
    void BeginWait(RoutineState& state, WaitKind kind);

private:
    /// Resumes the routines waiting on `kind` at a point where that wait always ends.
    void ResumeAll(WaitKind kind);
    bool PredicateAllows(RoutineState& state);
    void SetWait(RoutineState& state, WaitKind kind);
    void Resume(RoutineState& state);
    /// After a routine's last step: its completion or its failure.
    void Completed(RoutineState& state);
    void Finish(RoutineState& state, bool onItsOwn);
    /// Frees a stopped routine's frame (and with it its state) unless it is running.
    void FreeFrame(RoutineState& state);
    /// Drops freed routines from the list (never while a pass or routine is under way).
    void Compact();
    void CompactIfIdle();
    void Prefetch(size_t index) const;
    static constexpr size_t PrefetchDistance = 8;

    std::vector<RoutineState*> _states;  ///< null where a routine's frame was freed
    std::array<size_t, 7> _waiting{};  ///< routines per WaitKind, so idle points cost nothing
    size_t _finished = 0;              ///< stopped or freed routines still in the list
    RoutineClock _clock;
    uint64_t _nextId = 1;
    int _resumeDepth = 0;
};

// Inline: a routine's every wait calls these, from the game's own code.

inline void RoutineScheduler::SetWait(RoutineState& state, WaitKind kind) {
    if (state.wait != WaitKind::None) --_waiting[static_cast<size_t>(state.wait)];
    state.wait = kind;
    if (kind != WaitKind::None) ++_waiting[static_cast<size_t>(kind)];
}

inline void RoutineScheduler::BeginWait(RoutineState& state, WaitKind kind) {
    if (state.stopped) return;  // stopped from its own body: it will never be resumed
    state.frame = _clock.frame;
    state.predicate = nullptr;
    // A routine keeps its last wait while it runs; the counts change only when the kind
    // does, so the common "wait again for the same" writes nothing shared.
    if (state.wait != kind) SetWait(state, kind);
}

inline RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    state->scheduler->BeginWait(*state, WaitKind::NextFrame);
    return {};
}
inline RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    state->scheduler->BeginWait(*state, WaitKind::ScaledTime);
    state->until = state->scheduler->Clock().scaledTime + w.seconds;
    return {};
}
inline RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    state->scheduler->BeginWait(*state, WaitKind::RealTime);
    state->until = state->scheduler->Clock().realTime + w.seconds;
    return {};
}
inline RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForFixedUpdate) {
    state->scheduler->BeginWait(*state, WaitKind::FixedUpdate);
    return {};
}
inline RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
    state->scheduler->BeginWait(*state, WaitKind::EndOfFrame);
    return {};
}
inline RoutinePromise::PredicateAwaiter RoutinePromise::await_transform(WaitUntil w) {
    state->scheduler->BeginWait(*state, WaitKind::Predicate);
    state->predicateWaitsWhileTrue = false;
    return {std::move(w.predicate), state};
}
inline RoutinePromise::PredicateAwaiter RoutinePromise::await_transform(WaitWhile w) {
    state->scheduler->BeginWait(*state, WaitKind::Predicate);
    state->predicateWaitsWhileTrue = true;
    return {std::move(w.predicate), state};
}
// Here the awaiter has its place in the frame, where it stays until resumed.
inline void RoutinePromise::PredicateAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (!state->stopped) state->predicate = &predicate;
}
inline void RoutinePromise::PredicateAwaiter::await_resume() noexcept { state->predicate = nullptr; }

}  // namespace ef
