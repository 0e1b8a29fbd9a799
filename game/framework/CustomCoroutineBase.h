#pragma once
// The state every CustomCoroutine shares, whatever its arguments: the owner on which
// the routine runs, the engine handle of the running routine, and Finished.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/Handlers.h"

namespace game {

class CustomCoroutineBase {
public:
    virtual ~CustomCoroutineBase();
    CustomCoroutineBase(const CustomCoroutineBase&) = delete;
    CustomCoroutineBase& operator=(const CustomCoroutineBase&) = delete;

    /// Stops the running routine (its nested routine with it); Finished is not raised.
    /// Does nothing when idle.
    void Stop();
    /// A run started by Start has neither completed nor been stopped by Stop. A run
    /// ended with the owner's routines (owner disabled or destroyed, all its routines
    /// stopped) still counts until the next Start or Stop: the guards' states gate on
    /// this flag, and a state cut off that way must be restarted, not skipped.
    bool IsProcessing() const { return static_cast<bool>(_coroutine); }

    /// Raised once each time a run completes on its own; never for a stopped run.
    /// Subscribers may call Start from the handler: the finished run is already over.
    SimpleHandler::Access& Finished() { return _finished; }

    ef::Behaviour* Owner() const { return _owner.Get(); }

protected:
    explicit CustomCoroutineBase(ef::Behaviour* owner) : _owner(owner) {}

    /// Starts `wrapper` on the owner as run number `run` (see _runs).
    void Launch(ef::Routine wrapper, uint64_t run);
    /// Called by the wrapper when the factory's routine has run to its end.
    void Complete(uint64_t run);
    /// A new run number; older runs can no longer complete.
    uint64_t NextRun() { return ++_runs; }

    ef::Ref<ef::Behaviour> _owner;
    ef::RoutineHandle _coroutine;
    SimpleHandler _finished;

private:
    /// Numbers the runs. A stopped run may still be inside its last step (it called
    /// Stop or Start on this handle itself) and reach its end; the number tells it that
    /// it is no longer the current run, so it neither clears the handle nor raises.
    uint64_t _runs = 0;
};

}  // namespace game
