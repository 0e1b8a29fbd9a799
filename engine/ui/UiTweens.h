#pragma once
// Tweens of interface elements, beside the transform ones of engine/tween/Tweens.h:
// the colour and alpha of images and texts, the alpha of canvas groups, a rectangle's
// anchored position and size. Each targets its component (Tween::Kill(component)).
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace ef {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

Tween Color(Graphic* graphic, const ef::Color& color, float duration);
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween AnchorPos(RectTransform* rect, const Vector2& anchoredPosition, float duration);
Tween SizeDelta(RectTransform* rect, const Vector2& sizeDelta, float duration);

}  // namespace Tweens
}  // namespace ef
