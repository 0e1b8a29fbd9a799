/*
 * Keeps a tween's clock and turns elapsed time into a loop and a position for ApplyAt. Goto is the
 * central step: it clamps the time, checks the target, runs Startup once, applies the value and
 * then fires callbacks. Rewind, Complete, GotoTime and AdvanceSlow all go through it. It also
 * refreshes the cached loop that the inline Advance relies on, so a setting that alters the timing
 * must clear _loopValid.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"

namespace ef {

void TweenCore::SetEase(Ease ease, float overshoot, float period) {
    _easeFn = Easing::Get(ease == Ease::Unset ? TweenSystem::DefaultEase() : ease);
    _overshoot = overshoot;
    _period = period;
}

void TweenCore::SetCustomEase(std::function<float(float)> curve) { Callbacks().customEase = std::move(curve); }

void TweenCore::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, and 0 becomes 1.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    _loopValid = false;
}

void TweenCore::SetTarget(const Object* target) {
    _target = target;
    // Holding the control block keeps its alive flag readable after the object is destroyed;
    // _control is the plain pointer that TargetLost reads. The two SetTarget forms clear each
    // other's state, so just one kind of lifetime check applies.
    _targetControl = target ? target->Control() : nullptr;
    _control = _targetControl.get();
    _weakTarget = false;
    _life.reset();
}

void TweenCore::SetTarget(const void* key, std::weak_ptr<const void> life) {
    _target = key;
    _targetControl = nullptr;
    _control = nullptr;
    _life = std::move(life);
    _weakTarget = true;
}

TweenCallbacks& TweenCore::Callbacks() {
    if (!_callbacks) _callbacks = std::make_unique<TweenCallbacks>();
    return *_callbacks;
}

double TweenCore::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _delay + static_cast<double>(_duration) * _loops;
}

int TweenCore::CompletedLoops() const {
    double t = _elapsed - _delay;
    if (t <= 0) return 0;
    if (_duration <= 0) return _loops < 0 ? 0 : _loops;
    double n = std::floor(t / _duration);
    if (_loops >= 0 && n > _loops) n = _loops;
    return static_cast<int>(n);
}

void TweenCore::MapTime(double elapsed, int& loop, float& position) const {
    double t = elapsed - _delay;
    if (t < 0) t = 0;
    if (_duration <= 0) {
        loop = _loops < 0 ? 0 : _loops - 1;
        position = 0;
    } else {
        double n = std::floor(t / _duration);
        // At the very end the quotient equals the loop count; without this case the tween would
        // show the start of a loop that does not exist. Example with delay 0.5, duration 2 and 3
        // yoyo loops: elapsed 3 gives loop 1 at 0.5, mirrored to 1.5, while elapsed 6.5 gives loop
        // 2 at 2.
        if (_loops >= 0 && n >= _loops) {
            loop = _loops - 1;
            position = _duration;
        } else {
            loop = static_cast<int>(n);
            position = static_cast<float>(t - n * _duration);
        }
    }
    if (_loopType == LoopType::Yoyo && (loop & 1)) position = _duration - position;
}

void TweenCore::Fire(std::function<void()> TweenCallbacks::*which) {
    if (!_callbacks || !(_callbacks.get()->*which)) return;
    // A copy: the callback may replace itself or kill this tween.
    auto fn = _callbacks.get()->*which;
    fn();
}

void TweenCore::Goto(double elapsed) {
    // The hot path of every frame: one division for the loop, one call for the value,
    // callbacks looked at only when the tween has some.
    if (_killed) return;
    bool finite = _loops >= 0;
    double full = finite ? _delay + static_cast<double>(_duration) * _loops : 0.0;
    if (elapsed < 0) elapsed = 0;
    if (finite && elapsed > full) elapsed = full;
    double previous = _elapsed;
    _elapsed = elapsed;
    if (TargetLost()) return;
    // Only a tween that has not started waits here. One moved back into its delay goes on and
    // shows its start value.
    if (elapsed < _delay && !_started) return;

    int loop;
    float position;
    MapTime(elapsed, loop, position);
    if (!_started) {
        // Set before Startup and onStart, so a callback that moves this tween does not start it
        // again.
        _started = true;
        Startup();
        Fire(&TweenCallbacks::onStart);
        if (_killed) return;
    }
    ApplyAt(position, loop);
    bool wasComplete = _complete;
    _complete = finite && elapsed >= full;
    _loopIndex = loop;
    _loopStart = _delay + static_cast<double>(loop) * _duration;
    // Outside these conditions Advance must take the slow path, which handles the delay and the
    // end.
    _loopValid = _duration > 0 && !_complete && elapsed >= _delay;
    if (!_callbacks) return;

    Fire(&TweenCallbacks::onUpdate);
    if (_killed) return;
    if (elapsed > previous && _callbacks->onStepComplete) {
        double saved = _elapsed;
        // CompletedLoops reads _elapsed, so the old time is put back briefly to count from it. A
        // step from 0.5 to 4.5 with a duration of 2 goes from 0 to 2 loops and fires twice.
        _elapsed = previous;
        int loopsBefore = CompletedLoops();
        _elapsed = saved;
        int loopsAfter = CompletedLoops();
        for (int i = loopsBefore; i < loopsAfter && !_killed; ++i) Fire(&TweenCallbacks::onStepComplete);
    }
    if (_complete && !wasComplete && !_killed) Fire(&TweenCallbacks::onComplete);
    // Fires only on arriving from beyond the delay, so staying at the start does not repeat it.
    if (!_killed && elapsed <= _delay && previous > _delay) Fire(&TweenCallbacks::onRewind);
}

void TweenCore::AdvanceSlow(double deltaSeconds) {
    if (_backwards) {
        if (_elapsed <= _delay) {
            _playing = false;
            return;
        }
        double target = _elapsed - deltaSeconds;
        // Backward play stops at the end of the delay, not at 0.
        Goto(target < _delay ? _delay : target);
        if (_elapsed <= _delay) _playing = false;
    } else {
        Goto(_elapsed + deltaSeconds);
        if (_complete) _playing = false;
    }
}

void TweenCore::Rewind(bool includeDelay) {
    Goto(includeDelay ? 0.0 : _delay);
    // A zero-length tween counts as complete even at its start; clearing the flag lets onComplete
    // fire on the next play.
    _complete = false;
    _playing = false;
}

void TweenCore::Restart(bool includeDelay) {
    Rewind(includeDelay);
    _backwards = false;
    _playing = true;
}

void TweenCore::Complete() {
    // An endless tween has no end to jump to.
    if (_loops < 0 || _killed) return;
    Goto(FullDuration());
    _playing = false;
    // A nested tween is left for its sequence to kill.
    if (_complete && _autoKill && !_parent && _system) _system->Kill(this, false);
}

void TweenCore::GotoTime(float seconds, bool andPlay) {
    Goto(_delay + seconds);
    _playing = andPlay && !_complete;
}

}  // namespace ef
