#pragma once
// The state shared by every tween and sequence: timing, loops, easing, direction and
// callbacks. Owned by the TweenSystem; game code only holds Tween/Sequence handles.
//
// Time model: `_elapsed` runs from 0 to Delay + Duration × Loops (unbounded for
// infinite loops). The first `_delay` seconds do nothing; after them the position
// inside the current loop is mapped (yoyo loops mirrored) and handed to ApplyAt.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCallbacks.h"

namespace ef {

class Object;
class SequenceCore;
class TweenSystem;

class TweenCore {
public:
    virtual ~TweenCore() = default;
    virtual bool IsSequence() const { return false; }

    // --- Settings (before or while playing) ---
    void SetEase(Ease ease, float overshoot, float period);
    void SetCustomEase(std::function<float(float)> curve);
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds) {
        _delay = seconds < 0 ? 0 : seconds;
        _loopValid = false;
    }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    virtual void SetRelative(bool relative) { _relative = relative; }
    void SetFrom() { _from = true; }
    /// Ties the tween to an object: Kill(target) finds it, and once the object is
    /// destroyed the tween stops without touching it.
    void SetTarget(const Object* target);
    /// The same for a target that is not an engine object (a shared material): the
    /// tween stops once the last owner lets go of it.
    void SetTarget(const void* key, std::weak_ptr<const void> life);
    TweenCallbacks& Callbacks();

    // --- Playback (top-level tweens) ---
    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    void PlayForward() { _backwards = false; _playing = true; }
    void PlayBackwards() { _backwards = true; _playing = true; }
    void Flip() { _backwards = !_backwards; }
    /// Back to the start (start values applied if it had started), then plays.
    void Restart(bool includeDelay);
    /// Back to the start and paused.
    void Rewind(bool includeDelay);
    /// Jumps to the end (OnComplete runs), killed unless auto-kill is off.
    void Complete();
    /// Jumps to `seconds` after the delay (loops included).
    void GotoTime(float seconds, bool andPlay);

    /// One frame of `deltaSeconds` in the tween's playing direction (top level only).
    /// Inside a loop, going forwards, without callbacks: one virtual call, no division.
    void Advance(double deltaSeconds) {
        if (_loopValid && !_backwards && !_callbacks) {
            double t = _elapsed + deltaSeconds;
            if (t < _loopStart + _duration && !TargetLost()) {
                _elapsed = t;
                float position = static_cast<float>(t - _loopStart);
                if (_loopType == LoopType::Yoyo && (_loopIndex & 1)) position = _duration - position;
                ApplyAt(position, _loopIndex);
                return;
            }
        }
        AdvanceSlow(deltaSeconds);
    }
    /// Puts the tween at `elapsed` (delay included): used by Advance and by a parent
    /// sequence for its children. Runs the callbacks the move passes.
    void Goto(double elapsed);

    // --- State ---
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    /// Delay plus every loop; +infinity for infinite loops.
    double FullDuration() const;
    double Elapsed() const { return _elapsed; }
    int CompletedLoops() const;
    bool IsPlaying() const { return _playing && !_killed; }
    bool IsBackwards() const { return _backwards; }
    bool IsComplete() const { return _complete; }
    bool IsKilled() const { return _killed; }
    bool IsStarted() const { return _started; }
    bool IsUnscaled() const { return _unscaled; }
    bool IsNested() const { return _parent != nullptr; }
    bool HasTarget() const { return _target != nullptr; }
    /// The target is gone: the tween must not touch it again.
    bool TargetLost() const {
        return (_control && !_control->alive) || (_weakTarget && _life.expired());
    }
    const void* Target() const { return _target; }

protected:
    friend class TweenSystem;
    friend class SequenceCore;
    friend class TweenHandle;

    /// Capture start values, once, when the delay first ends.
    virtual void Startup() {}
    /// Show the tween at `position` seconds into loop `loop` (0-based), already
    /// mirrored for yoyo loops.
    virtual void ApplyAt(float position, int loop) = 0;
    /// Progress 0..1 (or beyond, for overshooting curves) at `position`.
    float EasedProgress(float position) const {
        float t = _duration > 0 ? position / _duration : 1.0f;
        if (_callbacks && _callbacks->customEase) return t <= 0 ? 0 : t >= 1 ? 1 : _callbacks->customEase(t);
        return _easeFn(t, _overshoot, _period);
    }

    // Hot fields first: a frame's step reads only the first cache line of a tween (and
    // its value fields right after), so thousands of tweens stay cheap.
    double _elapsed = 0;
    float _duration = 0;
    float _delay = 0;
    int _loops = 1;  ///< -1: forever
    LoopType _loopType = LoopType::Restart;
    bool _playing = true;
    bool _backwards = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _autoKill = true;
    bool _unscaled = false;
    bool _relative = false;
    bool _from = false;
    bool _active = false;  ///< in the system's list of top-level tweens
    bool _weakTarget = false;
    Easing::Function _easeFn = Easing::Get(Ease::OutQuad);
    ObjectControl* _control = nullptr;  ///< of the target object (kept alive by _targetControl)
    std::unique_ptr<TweenCallbacks> _callbacks;
    SequenceCore* _parent = nullptr;
    double _loopStart = 0;    ///< elapsed time at which the current loop began
    int _loopIndex = 0;
    bool _loopValid = false;  ///< _loopStart/_loopIndex describe the loop now playing

    float _overshoot = Easing::DefaultOvershoot;
    float _period = Easing::DefaultPeriod;
    std::shared_ptr<ObjectControl> _targetControl;
    std::weak_ptr<const void> _life;
    const void* _target = nullptr;  ///< the key Kill(target) compares
    TweenSystem* _system = nullptr;
    uint32_t _slot = 0;
    uint32_t _serial = 0;

private:
    void AdvanceSlow(double deltaSeconds);
    void Fire(std::function<void()> TweenCallbacks::*which);
    void MapTime(double elapsed, int& loop, float& position) const;
};

}  // namespace ef
