/*
 * Each factory binds a getter and a setter to one component, passes them to To or ToAlpha with the
 * goal value, and tags the result with SetTarget. A null component gives an empty Tween, so no
 * lambda is ever built around a null pointer. The lambdas hold the raw pointer and own nothing, so
 * the component must outlive the running tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace ef::Tweens {

Tween Color(Graphic* g, const ef::Color& color, float duration) {
    if (!g) return {};
    return To([g] { return g->GetColor(); }, [g](const ef::Color& c) { g->SetColor(c); }, color, duration).SetTarget(g);
}

Tween Fade(Graphic* g, float alpha, float duration) {
    if (!g) return {};
    // The accessors still exchange the whole colour; only the goal is a lone alpha.
    return ToAlpha([g] { return g->GetColor(); }, [g](const ef::Color& c) { g->SetColor(c); }, alpha, duration)
        .SetTarget(g);
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    return To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

Tween AnchorPos(RectTransform* rect, const Vector2& p, float duration) {
    if (!rect) return {};
    return To([rect] { return rect->AnchoredPosition(); }, [rect](const Vector2& v) { rect->SetAnchoredPosition(v); }, p,
              duration)
        .SetTarget(rect);
}

Tween SizeDelta(RectTransform* rect, const Vector2& size, float duration) {
    if (!rect) return {};
    return To([rect] { return rect->SizeDelta(); }, [rect](const Vector2& v) { rect->SetSizeDelta(v); }, size, duration)
        .SetTarget(rect);
}

}  // namespace ef::Tweens
