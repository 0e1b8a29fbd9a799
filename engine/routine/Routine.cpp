#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace ef {

namespace {
void BeginWait(RoutineState* s, WaitKind kind) {
    s->wait = kind;
    s->frame = s->scheduler->Clock().frame;
    s->predicate = nullptr;
}
}  // namespace

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    BeginWait(state, WaitKind::NextFrame);
    return {};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    BeginWait(state, WaitKind::ScaledTime);
    state->until = state->scheduler->Clock().scaledTime + w.seconds;
    return {};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    BeginWait(state, WaitKind::RealTime);
    state->until = state->scheduler->Clock().realTime + w.seconds;
    return {};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForFixedUpdate) {
    BeginWait(state, WaitKind::FixedUpdate);
    return {};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
    BeginWait(state, WaitKind::EndOfFrame);
    return {};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    BeginWait(state, WaitKind::Predicate);
    state->predicate = std::move(w.predicate);
    state->predicateWaitsWhileTrue = false;
    return {};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
    BeginWait(state, WaitKind::Predicate);
    state->predicate = std::move(w.predicate);
    state->predicateWaitsWhileTrue = true;
    return {};
}

std::coroutine_handle<> RoutinePromise::NestedAwaiter::await_suspend(Routine::Handle parent) noexcept {
    Routine::Handle handle = child.Peek();
    auto& cp = handle.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    cp.state->current = handle;
    cp.state->wait = WaitKind::None;
    return handle;
}

void RoutinePromise::NestedAwaiter::await_resume() {
    if (child.Peek() && child.Peek().promise().error) std::rethrow_exception(child.Peek().promise().error);
}

bool RoutineHandle::IsRunning() const { return _token && _token->running; }
uint64_t RoutineHandle::Id() const { return _token ? _token->id : 0; }

}  // namespace ef
