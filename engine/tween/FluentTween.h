#pragma once
// The chainable settings shared by Tween and Sequence handles:
//   Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// Each setter changes the tween (not the handle) and returns the handle, so a chain may
// be stored. On an empty handle the setters do nothing.
#include <functional>

#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenHandle.h"

namespace ef {

class Object;

template <class Self>
class FluentTween : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot, float period = Easing::DefaultPeriod) {
        if (auto* c = Core()) c->SetEase(ease, overshoot, period);
        return self();
    }
    /// A curve of normalised time (0..1 in, progress out), e.g. a designer's curve.
    Self& SetEase(std::function<float(float)> curve) {
        if (auto* c = Core()) c->SetCustomEase(std::move(curve));
        return self();
    }
    /// `loops` plays in all (1 = once); -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto* c = Core()) c->SetLoops(loops, type);
        return self();
    }
    Self& SetDelay(float seconds) {
        if (auto* c = Core()) c->SetDelay(seconds);
        return self();
    }
    /// True: the tween runs on real (unscaled) time, so it plays while time scale is 0.
    Self& SetUpdate(bool unscaledTime) {
        if (auto* c = Core()) c->SetUnscaled(unscaledTime);
        return self();
    }
    /// False: the tween survives its completion (paused at the end) for reuse.
    Self& SetAutoKill(bool autoKill) {
        if (auto* c = Core()) c->SetAutoKill(autoKill);
        return self();
    }
    /// The end value is added to the start value (a sequence passes this to its children).
    Self& SetRelative(bool relative = true) {
        if (auto* c = Core()) c->SetRelative(relative);
        return self();
    }
    /// Kill(target) finds the tween; it stops once the target is destroyed.
    Self& SetTarget(const Object* target) {
        if (auto* c = Core()) c->SetTarget(target);
        return self();
    }
    /// Plays from the given value to the current one.
    Self& From() {
        if (auto* c = Core()) c->SetFrom();
        return self();
    }
    Self& OnStart(std::function<void()> fn) { return Set(&TweenCallbacks::onStart, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return Set(&TweenCallbacks::onUpdate, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) { return Set(&TweenCallbacks::onStepComplete, std::move(fn)); }
    Self& OnComplete(std::function<void()> fn) { return Set(&TweenCallbacks::onComplete, std::move(fn)); }
    Self& OnRewind(std::function<void()> fn) { return Set(&TweenCallbacks::onRewind, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return Set(&TweenCallbacks::onKill, std::move(fn)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(std::function<void()> TweenCallbacks::*which, std::function<void()> fn) {
        if (auto* c = Core()) c->Callbacks().*which = std::move(fn);
        return self();
    }
};

}  // namespace ef
