#pragma once
// A handle to one tween (see Tweens.h for the ways to make one), with the global
// operations on all tweens.
#include "engine/tween/FluentTween.h"

namespace ef {

class Object;

class Tween final : public FluentTween<Tween> {
public:
    using FluentTween<Tween>::FluentTween;

    /// Kills the top-level tweens whose target is `target` (nested ones go with their
    /// sequence); with `complete` they jump to their end first. Returns how many.
    static int Kill(const void* target, bool complete = false);
    /// (Objects convert to their Object address, the key their tweens were given.)
    static int Kill(const Object* target, bool complete = false) { return Kill(static_cast<const void*>(target), complete); }
    using TweenHandle::Kill;
    static int KillAll(bool complete = false);
    /// A playing top-level tween has this target.
    static bool IsTweening(const void* target);
    static bool IsTweening(const Object* target) { return IsTweening(static_cast<const void*>(target)); }
};

}  // namespace ef
