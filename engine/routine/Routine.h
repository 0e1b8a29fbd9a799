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
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace ef {

class RoutineScheduler;
struct RoutineState;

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

struct RoutinePromise {
    RoutineState* state = nullptr;         ///< shared by a routine and its nested ones
    std::coroutine_handle<> continuation;  ///< the routine that awaits this one
    std::exception_ptr error;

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
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);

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

    struct Token {
        uint64_t id = 0;
        bool running = true;
        bool finishedOnItsOwn = false;
        std::function<void()> onFinished;  ///< called when the routine completes by itself
    };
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
