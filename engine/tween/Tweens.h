#pragma once
// Making tweens. Every function returns a handle whose settings chain:
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// A tween starts playing at once (its first step is in this frame's tween phase) with
// the default ease (OutQuad) unless told otherwise, takes its start value when its delay
// ends, and is killed when it completes unless SetAutoKill(false). Tweens made here
// target the object they move: Tween::Kill(object) ends them, and they stop without
// touching it once it is destroyed. Interface tweens (images, texts, canvas groups) are
// declared in engine/ui/UiTweens.h, render ones in engine/tween/RenderTweens.h.
#include <functional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace ef {

class Transform;
class Object;

namespace Tweens {

// --- Transforms ---
Tween Move(Transform* transform, const Vector3& worldTarget, float duration);
Tween MoveX(Transform* transform, float worldX, float duration);
Tween MoveY(Transform* transform, float worldY, float duration);
Tween LocalMove(Transform* transform, const Vector3& localTarget, float duration);
Tween Scale(Transform* transform, const Vector3& localScale, float duration);
Tween Scale(Transform* transform, float uniformScale, float duration);
Tween ScaleX(Transform* transform, float x, float duration);
/// World rotation to the given Euler degrees.
Tween Rotate(Transform* transform, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
/// World position along a path from where the transform is through `waypoints`.
Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
           int resolution = 10);
Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::Linear, int resolution = 10);

// --- Anything, through a getter and a setter ---
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end, float duration);
Tween To(std::function<ef::Color()> getter, std::function<void(const ef::Color&)> setter, const ef::Color& end, float duration);
/// The alpha channel of a colour reached through a getter and a setter.
Tween ToAlpha(std::function<ef::Color()> getter, std::function<void(const ef::Color&)> setter, float alpha, float duration);

// --- Sequences and the whole library ---
Sequence NewSequence();
/// Kills every tween whose target is `target`; see Tween::Kill.
int Kill(const void* target, bool complete = false);
inline int Kill(const Object* target, bool complete = false) { return Tween::Kill(target, complete); }
int KillAll(bool complete = false);
bool IsTweening(const void* target);
inline bool IsTweening(const Object* target) { return Tween::IsTweening(target); }
/// Room for this many simultaneous tweens and sequences (avoids growth mid-game).
void SetCapacity(int tweens, int sequences);
void SetDefaultEase(Ease ease);
/// Top-level tweens alive.
int ActiveCount();

}  // namespace Tweens
}  // namespace ef
