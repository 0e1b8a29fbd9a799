#pragma once
// A handle to a tween or sequence. It never dangles: once the tween is killed, or has
// completed and been auto-killed, the handle reads empty and every call on it does
// nothing. Copying a handle does not copy the tween.
#include <cstdint>

namespace ef {

class TweenCore;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenCore* core);

    /// The tween still exists (playing, paused or completed without auto-kill).
    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    /// Seconds of one loop; 0 for an empty handle.
    float Duration() const;
    /// Delay plus all loops (+infinity for infinite loops).
    double FullDuration() const;
    /// Seconds since the start, delay included.
    double Elapsed() const;
    int CompletedLoops() const;

    void Play() const;
    void Pause() const;
    void TogglePause() const;
    void PlayForward() const;
    void PlayBackwards() const;
    void Restart(bool includeDelay = true) const;
    void Rewind(bool includeDelay = true) const;
    /// Jumps to the end: end values, OnComplete, then killed unless auto-kill is off.
    void Complete() const;
    /// Jumps to `seconds` after the delay; plays on from there when `andPlay`.
    void Goto(float seconds, bool andPlay = false) const;
    /// Ends the tween; with `complete` its end values and OnComplete apply first.
    void Kill(bool complete = false) const;

    /// The tween behind the handle, or nullptr.
    TweenCore* Core() const;
    bool operator==(const TweenHandle& other) const { return _slot == other._slot && _serial == other._serial; }

protected:
    uint32_t _slot = 0;
    uint32_t _serial = 0;  ///< 0: empty
};

}  // namespace ef
