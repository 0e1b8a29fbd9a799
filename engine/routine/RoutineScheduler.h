#pragma once
// Keeps the running routines and resumes them at the frame's routine points. Owned by
// the Engine; behaviours start and stop routines through it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace ef {

struct RoutineState {
    Routine::Handle top;                 ///< the routine that was started
    std::coroutine_handle<> current;     ///< the innermost routine now running
    WaitKind wait = WaitKind::None;
    double until = 0;                    ///< for timed waits
    uint64_t frame = 0;                  ///< frame number at which the wait began
    bool predicateWaitsWhileTrue = false;
    std::function<bool()> predicate;
    std::weak_ptr<ObjectControl> owner;  ///< the component the routine belongs to
    bool hasOwner = false;
    std::shared_ptr<RoutineHandle::Token> token;
    bool stopped = false;
    bool resuming = false;
    RoutineScheduler* scheduler = nullptr;
};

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

private:
    void ResumeWhere(WaitKind kind, bool (*ready)(RoutineState&, const RoutineClock&));
    bool IsReady(RoutineState& state, bool (*ready)(RoutineState&, const RoutineClock&));
    void Resume(RoutineState& state);
    void Collect();
    void Finish(RoutineState& state, bool onItsOwn);

    std::vector<std::unique_ptr<RoutineState>> _states;
    RoutineClock _clock;
    uint64_t _nextId = 1;
    int _resumeDepth = 0;
};

}  // namespace ef
