#pragma once
// A handle to a sequence: tweens and callbacks laid on one timeline. Build it before it
// first plays (the first frame after it was made, unless paused):
//   Tweens::NewSequence().Append(a).Join(b).AppendInterval(0.5f).AppendCallback(fn);
// Append puts a tween at the current end; Join starts it with the previous tween;
// Insert puts it at a time. The sequence takes the tweens over: their own handles stay
// valid while the sequence lives, but they are stepped only by it.
#include <functional>

#include "engine/tween/FluentTween.h"
#include "engine/tween/Tween.h"

namespace ef {

class SequenceCore;

class Sequence final : public FluentTween<Sequence> {
public:
    using FluentTween<Sequence>::FluentTween;

    Sequence& Append(const TweenHandle& tween);
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    operator Tween() const { return Tween(Core()); }

private:
    SequenceCore* Seq() const;
};

}  // namespace ef
