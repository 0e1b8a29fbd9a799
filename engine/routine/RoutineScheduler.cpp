#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <new>

#include "engine/core/Log.h"

namespace ef {

namespace {

/// Memory for the routine tokens (each with its shared count, one size): a block freed
/// when the last handle lets go goes on a free list for the next routine, so starting
/// routines allocates nothing once as many tokens have lived at once as live now. The
/// list is locked (handles may be dropped on any thread) and never torn down, since
/// handles can outlive every scheduler.
template <class T>
struct TokenAllocator {
    using value_type = T;
    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1) {
            Blocks& blocks = Free();
            std::lock_guard lock(blocks.mutex);
            if (Block* b = blocks.head) {
                blocks.head = b->next;
                return reinterpret_cast<T*>(b);
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) return ::operator delete(p);
        Blocks& blocks = Free();
        std::lock_guard lock(blocks.mutex);
        auto* b = reinterpret_cast<Block*>(p);
        b->next = blocks.head;
        blocks.head = b;
    }
    template <class U>
    bool operator==(const TokenAllocator<U>&) const noexcept { return true; }

private:
    struct Block {
        Block* next;
    };
    static_assert(sizeof(T) >= sizeof(Block) && alignof(T) <= alignof(std::max_align_t));
    struct Blocks {
        std::mutex mutex;
        Block* head = nullptr;
    };
    static Blocks& Free() {
        static Blocks* blocks = new Blocks;  // never destroyed: see above
        return *blocks;
    }
};

}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    // Owners and handles may outlive the scheduler: leave them reading "no routine".
    std::vector<Routine::Handle> frames;
    for (RoutineState* s : _states) {
        if (!s) continue;
        Finish(*s, false);
        s->token->state = nullptr;
        frames.push_back(s->top);
    }
    _states.clear();
    for (auto frame : frames) frame.destroy();
}

// Callers hold the resume depth (a pass, or Start), so that nothing compacts the list
// while a routine runs. Kept small and inline: the passes call it for every routine.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(RoutineState& state) {
    if (state.stopped) return;
    // Owners stop their routines when disabled, destroyed or deleted (Object::MarkDead).
    assert((!state.owner || state.owner->alive) && "a routine outlived its owner");
    state.resuming = true;  // until the end: a completion callback must not free it under us
    state.current.resume();
    if (state.top.done()) [[unlikely]] Completed(state);
    state.resuming = false;
    if (state.stopped) [[unlikely]] FreeFrame(state);  // `state` is gone after this
}

void RoutineScheduler::Completed(RoutineState& state) {
    auto error = state.top.promise().error;
    Finish(state, !error);  // a failure is not a completion
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Exception("Routine failed with an unknown exception");
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const std::shared_ptr<ObjectControl>& owner) {
    if (!routine.Valid()) return {};
    Routine::Handle top = routine.Release();
    RoutineState& state = top.promise().own;
    top.promise().state = &state;
    state.top = top;
    state.current = top;
    state.scheduler = this;
    if (owner) {
        state.owner = owner.get();  // valid while linked: the owner unlinks before it dies
        state.ownerObject = owner->object;
        state.nextOfOwner = owner->routines;
        if (owner->routines) owner->routines->prevOfOwner = &state;
        owner->routines = &state;
    }
    state.token = std::allocate_shared<RoutineToken>(TokenAllocator<RoutineToken>{});
    state.token->id = _nextId++;
    state.token->state = &state;
    RoutineHandle handle(state.token);
    // Without frames in between (a loader, a test) freed routines would pile up.
    if (_finished >= 64 && _finished * 2 >= _states.size()) CompactIfIdle();
    state.slot = _states.size();
    _states.push_back(&state);
    ++_resumeDepth;
    Resume(state);
    --_resumeDepth;
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle._token || !handle._token->running || !handle._token->state) return;
    RoutineState& state = *handle._token->state;
    Finish(state, false);
    FreeFrame(state);
}

void RoutineScheduler::StopAllOwnedBy(const ObjectControl* owner) {
    // Most components own no routine: nothing to search for them.
    while (owner && owner->routines) {
        RoutineState& state = *owner->routines;
        Finish(state, false);  // unlinks it
        FreeFrame(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state, bool onItsOwn) {
    if (state.stopped) return;
    state.stopped = true;
    ++_finished;
    SetWait(state, WaitKind::None);
    if (state.owner) {
        if (state.prevOfOwner) state.prevOfOwner->nextOfOwner = state.nextOfOwner;
        else state.owner->routines = state.nextOfOwner;
        if (state.nextOfOwner) state.nextOfOwner->prevOfOwner = state.prevOfOwner;
        state.owner = nullptr;
        state.nextOfOwner = state.prevOfOwner = nullptr;
    }
    state.token->running = false;
    if (onItsOwn) {
        state.token->finishedOnItsOwn = true;
        if (state.token->onFinished) {
            auto fn = state.token->onFinished;
            fn();
        }
    }
}

void RoutineScheduler::FreeFrame(RoutineState& state) {
    // Stopping frees the frame at once, so the routine's locals are gone when Stop
    // returns; a routine stopped while it runs is freed when it has suspended.
    if (state.resuming) return;
    Routine::Handle frame = state.top;
    _states[state.slot] = nullptr;
    state.token->state = nullptr;
    frame.destroy();  // the state lives in it
}

void RoutineScheduler::CompactIfIdle() {
    if (_resumeDepth == 0 && _finished > 0) Compact();
}

void RoutineScheduler::Compact() {
    std::vector<Routine::Handle> frames;
    size_t kept = 0, stoppedKept = 0;
    for (RoutineState* s : _states) {
        if (!s) continue;
        if (s->stopped && !s->resuming) {
            s->token->state = nullptr;
            frames.push_back(s->top);
            continue;
        }
        if (s->stopped) ++stoppedKept;
        s->slot = kept;
        _states[kept++] = s;
    }
    _states.resize(kept);
    _finished = stoppedKept;
    // Freed last, with the list consistent: their locals' destructors may start or stop
    // routines.
    ++_resumeDepth;
    for (auto frame : frames) frame.destroy();
    --_resumeDepth;
}

bool RoutineScheduler::PredicateAllows(RoutineState& state) {
    // A WaitUntil/WaitWhile predicate is game code: if it throws, that routine fails.
    try {
        bool value = state.predicate && *state.predicate ? (*state.predicate)() : true;
        return state.predicateWaitsWhileTrue ? !value : value;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed while waiting: ") + e.what());
    } catch (...) {
        Log::Exception("Routine failed while waiting with an unknown exception");
    }
    Finish(state, false);
    FreeFrame(state);
    return false;
}

// Resuming a routine is a chain of dependent loads (its state, its frame, its owner's
// fields) that the processor cannot overlap across routines by itself; asking for the
// routines a few places ahead keeps that memory arriving while earlier ones run.
inline void RoutineScheduler::Prefetch(size_t index) const {
    if (index >= PrefetchDistance / 2 && index - PrefetchDistance / 2 < _states.size()) {
        // Half as far ahead, when that state's line has arrived: the owner it will touch.
        if (const RoutineState* nearer = _states[index - PrefetchDistance / 2]) __builtin_prefetch(nearer->ownerObject);
    }
    if (index >= _states.size()) return;
    const RoutineState* s = _states[index];
    if (!s) return;
    // The state is the first member of its routine's promise: its frame is found without
    // reading memory, and its first lines hold the resume point and the routine's locals.
    auto* promise = reinterpret_cast<RoutinePromise*>(const_cast<RoutineState*>(s));
    const char* frame = static_cast<const char*>(Routine::Handle::from_promise(*promise).address());
    for (int line = 0; line < 4; ++line) __builtin_prefetch(frame + 64 * line);
}

// The passes below hold the resume depth for their whole walk: a completion callback
// that starts or stops a routine must not compact the list under the loop. Routines
// started during a pass wait for the next one.

void RoutineScheduler::ResumeAll(WaitKind kind) {
    if (_waiting[static_cast<size_t>(kind)] == 0) return;
    ++_resumeDepth;
    size_t count = _states.size();
    for (size_t i = 0; i < count; ++i) {
        Prefetch(i + PrefetchDistance);
        RoutineState* s = _states[i];
        if (s && !s->stopped && s->wait == kind) Resume(*s);
    }
    --_resumeDepth;
    CompactIfIdle();
}

void RoutineScheduler::ResumeFixedUpdate() { ResumeAll(WaitKind::FixedUpdate); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeAll(WaitKind::EndOfFrame); }

void RoutineScheduler::ResumeFramePhase() {
    auto waiting = [this](WaitKind k) { return _waiting[static_cast<size_t>(k)]; };
    if (waiting(WaitKind::NextFrame) + waiting(WaitKind::ScaledTime) + waiting(WaitKind::RealTime) +
            waiting(WaitKind::Predicate) == 0) {
        CompactIfIdle();
        return;
    }
    // One walk in start order; every wait of this phase ends no earlier than the frame
    // after the one it began in.
    ++_resumeDepth;
    size_t count = _states.size();
    for (size_t i = 0; i < count; ++i) {
        Prefetch(i + PrefetchDistance);
        RoutineState* s = _states[i];
        if (!s || s->stopped || s->frame >= _clock.frame) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledTime: ready = _clock.scaledTime >= s->until; break;
            case WaitKind::RealTime: ready = _clock.realTime >= s->until; break;
            case WaitKind::Predicate: ready = PredicateAllows(*s); break;
            default: break;
        }
        if (ready) Resume(*s);
    }
    --_resumeDepth;
    CompactIfIdle();
}

size_t RoutineScheduler::RunningCount() const {
    return std::count_if(_states.begin(), _states.end(), [](const RoutineState* s) { return s && !s->stopped; });
}

}  // namespace ef
