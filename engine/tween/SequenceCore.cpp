/*
 * Lays child tweens and callbacks on one timeline and plays them from a single position. Adding
 * items extends _end, which Recompute copies into the duration used by the base class. While
 * playing, ApplyAt turns each step into one or more sweeps from the last position to the new one,
 * and Sweep moves the children and runs the callbacks it passes. The contents are fixed once the
 * sequence has started.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace ef {

SequenceCore::SequenceCore() {
    // A sequence's own timeline is linear unless an ease is set on it; its children keep theirs.
    _easeFn = Easing::Get(Ease::Linear);
}

SequenceCore::~SequenceCore() = default;

bool SequenceCore::CanAdd(TweenCore* tween) const {
    const char* problem = nullptr;
    // The null test must stay first, as the later ones read the tween.
    if (!tween) problem = "the tween is empty (killed or completed)";
    else if (tween == this) problem = "a sequence cannot contain itself";
    else if (tween->_killed) problem = "the tween was killed";
    else if (tween->_parent) problem = "the tween is already in a sequence";
    else if (tween->_started) problem = "the tween has already started playing";
    else if (_started) problem = "the sequence has already started playing";
    if (problem) Log::Error(std::string("Sequence: cannot add a tween: ") + problem);
    return problem == nullptr;
}

bool SequenceCore::Insert(double time, TweenCore* tween) {
    if (!CanAdd(tween)) return false;
    if (time < 0) time = 0;
    // An endless child would make _end infinite, and nothing could be appended after it.
    if (tween->_loops < 0) {
        Log::Warning("Sequence: a tween with infinite loops plays once inside a sequence");
        tween->_loops = 1;
    }
    if (_system) _system->Adopt(this, tween);
    tween->_parent = this;
    _items.push_back(Item{time, tween, {}});
    _lastStart = time;
    // Append of 2 s, Join of 3 s, then Append start at 0, 0 and 3: a shorter or earlier child
    // never pulls the end back.
    _end = std::max(_end, time + tween->FullDuration());
    Recompute();
    return true;
}

bool SequenceCore::Append(TweenCore* tween) { return Insert(_end, tween); }

bool SequenceCore::Join(TweenCore* tween) { return Insert(_lastStart, tween); }

void SequenceCore::AppendInterval(float seconds) {
    if (_started || seconds <= 0) return;
    _end += seconds;
    Recompute();
}

void SequenceCore::PrependInterval(float seconds) {
    if (_started || seconds <= 0) return;
    for (Item& item : _items) item.start += seconds;
    _end += seconds;
    // Shifted along with the items, so that a following Join still lines up with the last tween
    // added.
    _lastStart += seconds;
    Recompute();
}

void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    if (_started) {
        Log::Error("Sequence: cannot add a callback once the sequence has started playing");
        return;
    }
    if (time < 0) time = 0;
    _items.push_back(Item{time, nullptr, std::move(callback)});
    _end = std::max(_end, time);
    Recompute();
}

void SequenceCore::Recompute() { _duration = static_cast<float>(_end); }

// Only the flag is kept here. Startup hands it to the children, so tweens added after this call
// are covered too.
void SequenceCore::SetRelative(bool relative) { _relative = relative; }

void SequenceCore::MarkRelative(bool relative) {
    for (Item& item : _items) {
        if (!item.tween) continue;
        if (auto* seq = dynamic_cast<SequenceCore*>(item.tween)) seq->MarkRelative(relative);
        else item.tween->_relative = relative;
    }
}

void SequenceCore::Startup() {
    if (_relative) MarkRelative(true);
}

void SequenceCore::Sweep(double from, double to, bool fire) {
    auto visit = [&](Item& item) {
        if (!item.tween) {
            // The starting edge is excluded and the arriving edge included, so steps 0.5 to 1 and
            // 1 to 1.5 run a callback at 1 once, not twice.
            bool crossed = to >= from ? (item.start > from && item.start <= to) : (item.start >= to && item.start < from);
            if (fire && crossed && item.callback) {
                auto fn = item.callback;
                fn();
            }
            return;
        }
        double span = item.tween->FullDuration();
        double lo = std::min(from, to), hi = std::max(from, to);
        // A child not yet reached is left alone, so it captures its start values only when the
        // timeline gets to it.
        if (item.start + span < lo || item.start > hi) return;
        // Clamping lands a child exactly on its end even when a step jumps past it: start 1, span
        // 2 and a move to 4 give 2, not 3.
        item.tween->Goto(std::clamp(to - item.start, 0.0, span));
    };
    // Later children win where they overlap going forwards, earlier ones going back, so
    // a rewound property ends at the value its first tween started from.
    if (to >= from) {
        for (size_t i = 0; i < _items.size() && !_killed; ++i) visit(_items[i]);
    } else {
        for (size_t i = _items.size(); i-- > 0 && !_killed;) visit(_items[i]);
    }
}

void SequenceCore::ApplyAt(float position, int loop) {
    // The sequence's own ease bends the whole timeline, so children and callbacks follow the eased
    // position.
    double pos = _duration > 0 ? static_cast<double>(EasedProgress(position)) * _duration : 0.0;
    if (_lastPosition < 0) {
        // Starting below 0 lets callbacks at time 0 fall inside the range.
        Sweep(-1, pos, true);
    } else if (loop != _lastLoop) {
        // Finish the loop we were in, in the direction time moves, then enter the new one
        // from its edge; a restarting loop jumps back without running callbacks.
        bool forward = loop > _lastLoop;
        bool yoyo = _loopType == LoopType::Yoyo;
        bool prevMirrored = yoyo && (_lastLoop & 1);
        bool nextMirrored = yoyo && (loop & 1);
        // With a duration of 2, going forwards from loop 0 to 1, Restart gives edges 2 and 0,
        // hence a silent jump back. Yoyo gives 2 and 2, so there is no jump and the second sweep
        // runs down from 2.
        double prevEdge = (forward != prevMirrored) ? _duration : 0.0;
        double nextEdge = (forward != nextMirrored) ? 0.0 : _duration;
        Sweep(_lastPosition, prevEdge, true);
        if (!_killed && prevEdge != nextEdge) Sweep(prevEdge, nextEdge, false);
        // A callback in an earlier sweep may have killed the sequence, hence the repeated test.
        if (!_killed) Sweep(nextEdge, pos, true);
    } else {
        Sweep(_lastPosition, pos, true);
    }
    _lastPosition = pos;
    _lastLoop = loop;
}

}  // namespace ef
