/*
 * Builds tweens out of getter and setter pairs, either bound to a Transform or supplied by the
 * caller. Each function picks a tweener type, and Make configures it, gives it to the TweenSystem
 * and wraps the result in a handle. Transform functions return an empty handle for a null
 * transform, so chained settings start from a handle without a tween. The whole-library calls at
 * the end pass straight to Tween or TweenSystem.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"

namespace ef::Tweens {

namespace {

// Ease and target are set while the core is still owned here. Add then takes ownership and returns
// a plain pointer, which serves only to build the handle.
template <class Core, class... Args>
Tween Make(const Object* target, Args&&... args) {
    auto core = std::make_unique<Core>(std::forward<Args>(args)...);
    core->SetEase(Ease::Unset, Easing::DefaultOvershoot, Easing::DefaultPeriod);
    core->SetTarget(target);
    return Tween(TweenSystem::Get().Add(std::move(core)));
}

// T is named by the caller because it cannot be deduced from lambdas. Both callables are converted
// to the std::function types the tweener stores.
template <class T, class G, class S>
Tween Value(const Object* target, G getter, S setter, const T& end, float duration) {
    return Make<ValueTweener<T>>(target, typename ValueTweener<T>::Getter(std::move(getter)),
                                 typename ValueTweener<T>::Setter(std::move(setter)), end, duration);
}

}  // namespace

Tween Move(Transform* t, const Vector3& worldTarget, float duration) {
    if (!t) return {};
    // The lambdas hold a bare pointer, so the same transform must also be passed as the target:
    // that is how the system knows to end the tween once the object is gone.
    return Value<Vector3>(t, [t] { return t->GetPosition(); }, [t](const Vector3& v) { t->SetPosition(v); },
                          worldTarget, duration);
}

Tween MoveX(Transform* t, float worldX, float duration) {
    if (!t) return {};
    // The setter reads the position again at each step and replaces only x. MoveX to 5 and MoveY
    // to 3 can therefore run together on one transform, each keeping what the other wrote; a
    // simultaneous Move would overwrite both axes.
    return Value<float>(t, [t] { return t->GetPosition().x; },
                        [t](float x) { Vector3 p = t->GetPosition(); p.x = x; t->SetPosition(p); },
                        worldX, duration);
}

Tween MoveY(Transform* t, float worldY, float duration) {
    if (!t) return {};
    return Value<float>(t, [t] { return t->GetPosition().y; },
                        [t](float y) { Vector3 p = t->GetPosition(); p.y = y; t->SetPosition(p); },
                        worldY, duration);
}

Tween LocalMove(Transform* t, const Vector3& localTarget, float duration) {
    if (!t) return {};
    return Value<Vector3>(t, [t] { return t->GetLocalPosition(); },
                          [t](const Vector3& v) { t->SetLocalPosition(v); }, localTarget, duration);
}

Tween Scale(Transform* t, const Vector3& localScale, float duration) {
    if (!t) return {};
    return Value<Vector3>(t, [t] { return t->GetLocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                          localScale, duration);
}

// The null check is left to the vector overload.
Tween Scale(Transform* t, float uniformScale, float duration) { return Scale(t, Vector3(uniformScale), duration); }

Tween ScaleX(Transform* t, float x, float duration) {
    if (!t) return {};
    return Value<float>(t, [t] { return t->GetLocalScale().x; },
                        [t](float v) { Vector3 s = t->GetLocalScale(); s.x = v; t->SetLocalScale(s); }, x,
                        duration);
}

Tween Rotate(Transform* t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    if (!t) return {};
    // The end stays in Euler degrees and goes to the tweener with the mode, while the getter and
    // setter work in quaternions. This is why Value, which needs one type for all three, is not
    // used.
    return Make<RotationTweener>(t, [t] { return t->GetRotation(); }, [t](const Quaternion& q) { t->SetRotation(q); },
                                 eulerDegrees, duration, mode);
}

Tween LocalRotate(Transform* t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    if (!t) return {};
    return Make<RotationTweener>(t, [t] { return t->GetLocalRotation(); },
                                 [t](const Quaternion& q) { t->SetLocalRotation(q); }, eulerDegrees, duration, mode);
}

Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    // The waypoints arrive by value and are moved on, so a caller that passes a temporary pays for
    // no copy here.
    return Make<PathTweener>(t, [t] { return t->GetPosition(); }, [t](const Vector3& v) { t->SetPosition(v); },
                             std::move(waypoints), duration, type, resolution);
}

Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Make<PathTweener>(t, [t] { return t->GetLocalPosition(); },
                             [t](const Vector3& v) { t->SetLocalPosition(v); }, std::move(waypoints), duration, type,
                             resolution);
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // With no target, Kill(target) cannot find this tween and no object's destruction ends it.
    // Whatever the callbacks capture must outlive it, or the caller must kill it through the
    // handle. Both callbacks must be callable, as the tweener does not check them.
    return Value<float>(nullptr, std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& end,
         float duration) {
    return Value<Vector2>(nullptr, std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float duration) {
    return Value<Vector3>(nullptr, std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<ef::Color()> getter, std::function<void(const ef::Color&)> setter, const ef::Color& end, float duration) {
    return Value<ef::Color>(nullptr, std::move(getter), std::move(setter), end, duration);
}

Tween ToAlpha(std::function<ef::Color()> getter, std::function<void(const ef::Color&)> setter, float alpha, float duration) {
    return Value<float>(nullptr, [getter] { return getter().a; },
                        [getter, setter](float a) {
                            // The colour is read again at each step so that only alpha is
                            // overwritten. If red (1, 0, 0) is changed to green (0, 1, 0) halfway
                            // through a fade, the next step writes green with the current alpha
                            // instead of bringing red back. This is also why the setter lambda
                            // keeps its own copy of the getter.
                            ef::Color c = getter();
                            c.a = a;
                            setter(c);
                        },
                        alpha, duration);
}

// Skips Make, so no target is set here. Killing by target also passes over nested tweens, so a
// sequence is normally ended through its handle or KillAll.
Sequence NewSequence() {
    auto core = std::make_unique<SequenceCore>();
    return Sequence(TweenSystem::Get().Add(std::move(core)));
}

int Kill(const void* target, bool complete) { return Tween::Kill(target, complete); }
int KillAll(bool complete) { return Tween::KillAll(complete); }
bool IsTweening(const void* target) { return Tween::IsTweening(target); }
// Creates the system if needed, so an engine must be current. Negative counts are taken as 0, and
// the two are added: 200 and 50 reserve 250 places.
void SetCapacity(int tweens, int sequences) { TweenSystem::Get().SetCapacity(tweens, sequences); }
// The default is shared by all engines in the process and needs none to exist. Passing Ease::Unset
// restores OutQuad.
void SetDefaultEase(Ease ease) { TweenSystem::SetDefaultEase(ease); }
int ActiveCount() {
    // Counting must not create the system; without one the answer is 0.
    auto* s = TweenSystem::Find();
    return s ? s->ActiveCount() : 0;
}

}  // namespace ef::Tweens
