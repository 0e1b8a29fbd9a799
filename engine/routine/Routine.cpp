/*
 * Hands control straight between a routine and one it awaits, keeping `current` on the frame the
 * scheduler must resume next.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace ef {

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    // No parent: control returns to the scheduler's resume call, which then finds the started
    // routine done.
    return std::noop_coroutine();
}

std::coroutine_handle<> RoutinePromise::NestedAwaiter::await_suspend(Routine::Handle parent) noexcept {
    Routine::Handle handle = child.Peek();
    auto& cp = handle.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    cp.state->current = handle;  // the state is running (not waiting) while we are here
    return handle;
}

void RoutinePromise::NestedAwaiter::await_resume() {
    // Rethrown inside the parent, which may catch the child's error or fail in turn.
    if (child.Peek() && child.Peek().promise().error) std::rethrow_exception(child.Peek().promise().error);
}

bool RoutineHandle::IsRunning() const { return _token && _token->running; }
uint64_t RoutineHandle::Id() const { return _token ? _token->id : 0; }

}  // namespace ef
