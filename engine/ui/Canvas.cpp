/*
 * Works out how many screen pixels a canvas unit takes and keeps a root canvas's node over the
 * screen. The factor comes from the outermost canvas, so nested canvases share its units.
 * UpdateRoot writes the result into the node, first from Awake; the setters in the header only
 * store values, so a changed setting shows after the next UpdateRoot.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("_referenceResolution", &Canvas::_referenceResolution)
        .Field("_scaleMode", &Canvas::_scaleMode)
        .Field("_matchMode", &Canvas::_matchMode)
        .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("_constantScaleFactor", &Canvas::_constantScaleFactor)
        .Field("_sortingOrder", &Canvas::_sortingOrder);
}

void Canvas::Awake() {
    // UpdateRoot gives up on a node with no rect, so one is added first.
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
    UpdateRoot();
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(this);
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->Unregister(this);
}

RectTransform* Canvas::Rect() const { return GetComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform()->GetParent();
    return !parent || !parent->GetGameObject()->GetComponentInParent<Canvas>();
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top and each canvas met replaces the last, so the outermost wins;
    // with none above, the canvas is its own root.
    for (Transform* p = GetTransform()->GetParent(); p; p = p->GetParent())
        if (auto* c = p->GetGameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Vector2 Canvas::ScreenSize() const {
    Vector2 s = Input::ScreenSize();
    // At least one pixel a side: a width of 0 would send log2 to minus infinity and the factor, a
    // divisor elsewhere, to 0.
    return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root != this) return root->ScaleFactor();
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantScaleFactor > 0 ? _constantScaleFactor : 1.0f;
    Vector2 screen = ScreenSize();
    Vector2 ref = glm::max(_referenceResolution, Vector2(1));
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blend in log space, so 2x wider and 2x taller meet at the same factor.
            float m = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
            // Reference 1080x1920 on a 2160x1920 screen: sx 2, sy 1, logs 1 and 0. A match of 0.5
            // gives 2^0.5, about 1.41.
            float logScale = std::log2(sx) * (1 - m) + std::log2(sy) * m;
            return std::pow(2.0f, logScale);
        }
    }
}

Vector2 Canvas::CanvasSize() const { return RootCanvas()->ScreenSize() / ScaleFactor(); }

void Canvas::UpdateRoot() {
    if (!IsRootCanvas()) return;
    RectTransform* rect = Rect();
    if (!rect) return;
    float k = ScaleFactor();
    Vector2 screen = ScreenSize();
    Transform* t = GetTransform();
    Vector3 scale(k, k, 1);
    if (t->GetLocalScale() != scale) t->SetLocalScale(scale);
    if (rect->AnchorMin() != Vector2(0) || rect->AnchorMax() != Vector2(0)) rect->SetAnchors(Vector2(0), Vector2(0));
    if (rect->Pivot() != Vector2(0.5f)) rect->SetPivot(Vector2(0.5f));
    // Size is in canvas units but position in pixels, as the node's scale acts on its size and not
    // on its own position. At k 0.5 a 540x960 screen gives size 1080x1920 at (270, 480).
    rect->SetSizeDelta(screen / k);
    rect->SetAnchoredPosition(screen * 0.5f);
}

}  // namespace ef
