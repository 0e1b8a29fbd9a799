#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is a member function returning
// Routine that co_awaits the waits below; a Behaviour starts it and owns it:
//
//   Routine Door::OpenSlowly() {
//       co_await WaitForSeconds(0.5f);        // scaled time
//       while (!IsOpen()) { Step(); co_await NextFrame(); }
//       co_await CloseLater();                // a nested routine, run to its end
//   }
//   StartCoroutine(OpenSlowly());
//
// Starting runs the routine at once up to its first wait. The engine resumes waiting
// routines at fixed points of the frame (Engine.h). A routine stops when its owner is
// disabled or destroyed; its frame is then destroyed without resuming.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace ef {

class RoutineScheduler;
struct RoutineState;
struct ObjectControl;

/// Resume in the next frame's routine phase.
struct NextFrame {};
/// Resume once this many seconds of scaled time have passed.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
/// Resume once this many seconds of real (unscaled) time have passed; runs at time scale 0.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
/// Resume after the next physics step (never while the time scale is 0).
struct WaitForFixedUpdate {};
/// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {};
/// Resume at the first routine phase (from the next frame on) where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
/// Resume at the first routine phase (from the next frame on) where the predicate fails.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, FixedUpdate, EndOfFrame, Predicate };

struct RoutinePromise;

/// What a started routine shares with its handles.
struct RoutineToken {
    uint64_t id = 0;
    bool running = true;
    bool finishedOnItsOwn = false;
    std::function<void()> onFinished;  ///< called when the routine completes by itself
    RoutineState* state = nullptr;     ///< while the scheduler keeps the routine
};

/// The return type of a routine function. Owns the coroutine frame until started.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }
    Handle Peek() const { return _handle; }

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

/// One started routine, kept by the scheduler inside the started routine's own frame
/// (its promise), so that checking and resuming a routine touch the same memory. The
/// fields read at every resume point come first.
struct RoutineState {
    WaitKind wait = WaitKind::None;      ///< the last wait begun (kept while it runs)
    bool stopped = false;
    bool resuming = false;               ///< its frame is on the stack: do not free it
    bool predicateWaitsWhileTrue = false;
    uint64_t frame = 0;                  ///< frame number at which the wait began
    double until = 0;                    ///< for timed waits
    std::coroutine_handle<> current;     ///< the innermost routine now running
    Routine::Handle top;                 ///< the started routine, whose frame holds this
    RoutineScheduler* scheduler = nullptr;
    size_t slot = 0;                     ///< index in the scheduler's list
    // The owner's list of running routines (ObjectControl::routines).
    ObjectControl* owner = nullptr;
    const void* ownerObject = nullptr;   ///< only a prefetch hint: a routine touches its owner
    RoutineState* nextOfOwner = nullptr;
    RoutineState* prevOfOwner = nullptr;
    /// While waiting on WaitUntil/WaitWhile: the predicate, kept by the wait itself in
    /// the routine's frame.
    const std::function<bool()>* predicate = nullptr;
    std::shared_ptr<RoutineToken> token;
};

struct RoutinePromise {
    RoutineState own;                      ///< used when this routine is the started one
    RoutineState* state = nullptr;         ///< shared by a routine and its nested ones
    std::coroutine_handle<> continuation;  ///< the routine that awaits this one
    std::exception_ptr error;

    /// Frames come from a pool of size classes rather than the general heap, so the
    /// frames of routines started together sit together in memory and resuming them
    /// walks it in order (RoutineFramePool.cpp). Main thread only, like every routine.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Routine::Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    inline WaitAwaiter await_transform(NextFrame);
    inline WaitAwaiter await_transform(WaitForSeconds w);
    inline WaitAwaiter await_transform(WaitForSecondsRealtime w);
    inline WaitAwaiter await_transform(WaitForFixedUpdate);
    inline WaitAwaiter await_transform(WaitForEndOfFrame);
    /// A predicate wait keeps its predicate in the frame while suspended.
    struct PredicateAwaiter {
        std::function<bool()> predicate;
        RoutineState* state;
        bool await_ready() noexcept { return false; }
        inline void await_suspend(std::coroutine_handle<>) noexcept;
        inline void await_resume() noexcept;
    };
    inline PredicateAwaiter await_transform(WaitUntil w);
    inline PredicateAwaiter await_transform(WaitWhile w);

    /// `co_await OtherRoutine()` runs the other routine to its end, waits included.
    struct NestedAwaiter {
        Routine child;
        bool await_ready() noexcept { return !child.Peek() || child.Peek().done(); }
        std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
        void await_resume();
    };
    NestedAwaiter await_transform(Routine&& child) { return NestedAwaiter{std::move(child)}; }
};

/// A started routine. Empty handles are "not running".
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    uint64_t Id() const;
    bool operator==(const RoutineHandle& o) const { return _token == o._token; }
    explicit operator bool() const { return static_cast<bool>(_token); }

    using Token = RoutineToken;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<Token> t) : _token(std::move(t)) {}
    std::shared_ptr<Token> _token;

public:
    /// Called once when the routine completes on its own (not when stopped, not when it
    /// fails). A routine that already completed, e.g. within StartCoroutine because it
    /// never waited, calls `fn` at once.
    void SetOnFinished(std::function<void()> fn) const {
        if (!_token) return;
        if (_token->finishedOnItsOwn) {
            if (fn) fn();
            return;
        }
        _token->onFinished = std::move(fn);
    }
};

}  // namespace ef

// The waits' definitions need the scheduler; they are inline so a routine's wait costs
// no call into the library.
#include "engine/routine/RoutineScheduler.h"
