#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ef {

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _states)
        if (s->top) s->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const std::shared_ptr<ObjectControl>& owner) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->top = routine.Release();
    state->current = state->top;
    state->owner = owner;
    state->hasOwner = static_cast<bool>(owner);
    state->scheduler = this;
    state->token = std::make_shared<RoutineHandle::Token>();
    state->token->id = _nextId++;
    state->top.promise().state = state.get();
    RoutineHandle handle(state->token);
    RoutineState* raw = state.get();
    _states.push_back(std::move(state));
    Resume(*raw);
    if (_resumeDepth == 0) Collect();
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle._token || !handle._token->running) return;
    for (auto& s : _states)
        if (s->token == handle._token && !s->stopped) Finish(*s, false);
    if (_resumeDepth == 0) Collect();
}

void RoutineScheduler::StopAllOwnedBy(const ObjectControl* owner) {
    for (auto& s : _states) {
        if (s->stopped) continue;
        auto o = s->owner.lock();
        if (o.get() == owner) Finish(*s, false);
    }
    if (_resumeDepth == 0) Collect();
}

void RoutineScheduler::Finish(RoutineState& state, bool onItsOwn) {
    state.stopped = true;
    state.token->running = false;
    if (onItsOwn) {
        state.token->finishedOnItsOwn = true;
        if (state.token->onFinished) {
            auto fn = state.token->onFinished;
            fn();
        }
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.stopped) return;
    auto owner = state.owner.lock();
    if (state.hasOwner && (!owner || !owner->alive)) {
        Finish(state, false);
        return;
    }
    state.wait = WaitKind::None;
    state.resuming = true;
    ++_resumeDepth;
    state.current.resume();
    --_resumeDepth;
    state.resuming = false;
    if (state.top.done()) {
        auto error = state.top.promise().error;
        if (!state.stopped) Finish(state, !error);  // a failure is not a completion
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Routine failed: ") + e.what());
            } catch (...) {
                Log::Exception("Routine failed with an unknown exception");
            }
        }
    }
}

void RoutineScheduler::Collect() {
    auto it = std::remove_if(_states.begin(), _states.end(), [](const std::unique_ptr<RoutineState>& s) {
        if (!s->stopped || s->resuming) return false;
        s->top.destroy();
        return true;
    });
    _states.erase(it, _states.end());
}

void RoutineScheduler::ResumeWhere(WaitKind kind, bool (*ready)(RoutineState&, const RoutineClock&)) {
    // Routines started while resuming wait for the next pass. The depth is held for the
    // whole pass: a completion callback that starts or stops a routine must not compact
    // the list under this loop.
    ++_resumeDepth;
    size_t count = _states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *_states[i];
        if (s.stopped || s.wait != kind) continue;
        if (!IsReady(s, ready)) continue;
        Resume(s);
    }
    --_resumeDepth;
    if (_resumeDepth == 0) Collect();
}

bool RoutineScheduler::IsReady(RoutineState& state, bool (*ready)(RoutineState&, const RoutineClock&)) {
    // A WaitUntil/WaitWhile predicate is game code: if it throws, that routine fails.
    try {
        return ready(state, _clock);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed while waiting: ") + e.what());
    } catch (...) {
        Log::Exception("Routine failed while waiting with an unknown exception");
    }
    Finish(state, false);
    return false;
}

void RoutineScheduler::ResumeFixedUpdate() {
    ResumeWhere(WaitKind::FixedUpdate, [](RoutineState&, const RoutineClock&) { return true; });
}

void RoutineScheduler::ResumeFramePhase() {
    ResumeWhere(WaitKind::NextFrame, [](RoutineState& s, const RoutineClock& c) { return c.frame > s.frame; });
    ResumeWhere(WaitKind::ScaledTime, [](RoutineState& s, const RoutineClock& c) { return c.frame > s.frame && c.scaledTime >= s.until; });
    ResumeWhere(WaitKind::RealTime, [](RoutineState& s, const RoutineClock& c) { return c.frame > s.frame && c.realTime >= s.until; });
    ResumeWhere(WaitKind::Predicate, [](RoutineState& s, const RoutineClock& c) {
        if (c.frame <= s.frame) return false;
        bool value = s.predicate ? s.predicate() : true;
        return s.predicateWaitsWhileTrue ? !value : value;
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere(WaitKind::EndOfFrame, [](RoutineState&, const RoutineClock&) { return true; });
}

size_t RoutineScheduler::RunningCount() const {
    return std::count_if(_states.begin(), _states.end(), [](const auto& s) { return !s->stopped; });
}

}  // namespace ef
