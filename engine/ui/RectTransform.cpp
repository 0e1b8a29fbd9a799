/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and into the Transform's
 * local x and y. Sizes are worked out on demand by walking up through the parents' GetRect;
 * nothing is cached. ApplyLayout writes the Transform and records what it wrote, and Adopt
 * compares against that record to take over moves made elsewhere. Setters therefore run Adopt
 * before they change a value, then Changed, then ApplyLayout; assigning first would let the Adopt
 * inside ApplyLayout overwrite the new position.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(RectTransform)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot)
        .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta);
}

void RectTransform::Awake() {
    ApplyLayout();
    UiSystem::MarkLayoutDirty();
}

void RectTransform::OnEnable() { UiSystem::MarkLayoutDirty(); }

void RectTransform::OnDisable() { UiSystem::MarkLayoutDirty(); }

// Null for a root node or a parent without a RectTransform. Parent size and anchor reference are
// then zero, so the anchors have no effect and the size delta is the full size.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->GetRect().Size() : Vector2(0);
}

// The anchor point in the parent's space, whose origin is the parent's pivot. A parent 400 wide
// with a centred pivot spans -200 to 200, so an anchor of 1 gives x = 200. With anchors apart, the
// node's pivot picks the point between them.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return Vector2(0);
    Rect pr = parent->GetRect();
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.Min() + pr.Size() * anchor;
}

Rect RectTransform::GetRect() const { return RectIn(ParentSize()); }

// With a parent 400 wide, anchors 0 to 1, a size delta of -20 and a centred pivot, the width is
// 380 and x is -190.
Rect RectTransform::RectIn(Vector2 parentSize) const {
    Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Does nothing until a first layout has been written, as there is no record to compare with.
void RectTransform::Adopt() {
    if (!_written) return;
    Transform* t = GetTransform();
    Vector3 local = t->GetLocalPosition();
    if (t->GetParent() != _lastParent) {
        // Re-parented (the world pose kept): the same local position against the new parent.
        _anchoredPosition = Vector2(local) - AnchorReference();
        _lastParent = t->GetParent();
        _lastReference = AnchorReference();
        _lastWritten = Vector2(local);
        Changed();
        return;
    }
    // The old reference is used because the move was made against it; the parent may have been
    // resized since. If 50 + 10 was written as 60 and a tween moved the node to 75, the anchored
    // position becomes 25.
    if (local.x != _lastWritten.x || local.y != _lastWritten.y) {
        _anchoredPosition = Vector2(local) - _lastReference;
        _lastWritten = Vector2(local);
        Changed();
    }
}

void RectTransform::ApplyLayout() {
    Adopt();
    Transform* t = GetTransform();
    Vector2 reference = AnchorReference();
    Vector2 target = reference + _anchoredPosition;
    Vector3 local = t->GetLocalPosition();
    // Local z is left as it is, and an unchanged position is not written again.
    if (local.x != target.x || local.y != target.y) t->SetLocalPosition({target.x, target.y, local.z});
    _lastReference = reference;
    _lastWritten = target;
    _lastParent = t->GetParent();
    _written = true;
}

void RectTransform::Changed() {
    ++_revision;
    UiSystem::MarkLayoutDirty();
}

Vector2 RectTransform::AnchoredPosition() {
    Adopt();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Adopt();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
    Adopt();
    Vector2 size = GetRect().Size();
    // Keep the rectangle in place: the pivot's offset moves by the change in pivot.
    _anchoredPosition += (v - _pivot) * size;
    _pivot = v;
    Changed();
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    Adopt();
    _sizeDelta = v;
    Changed();
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Adopt();
    // Before the first layout even an equal value must go on, since the Transform has not been
    // placed yet.
    if (v == _anchoredPosition && _written) return;
    _anchoredPosition = v;
    Changed();
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 delta = _sizeDelta;
    // Takes off what the anchors already span: size 300 in a parent of 400 with anchors 0.25 to
    // 0.75 needs a delta of 300 - 200 = 100.
    delta[i] = size - ParentSize()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 delta = size - ParentSize() * (_anchorMax - _anchorMin);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    _anchorMin = Vector2(0);
    _anchorMax = Vector2(1);
    _sizeDelta = Vector2(0);
    _anchoredPosition = Vector2(0);
    Changed();
    _written = false;  // the new anchored position wins over the current placement
    ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    const Transform* t = GetTransform();
    corners[0] = t->TransformPoint({r.x, r.y, 0});
    corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::CanvasRect() const {
    Rect s = ScreenRect();
    Canvas* canvas = GetCanvas();
    float k = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    // Guards the divisions below against a zero or negative scale factor.
    if (k <= 0) k = 1;
    return {s.x / k, s.y / k, s.width / k, s.height / k};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Transform* t = GetTransform();
    Vector3 world(screenPoint, t->GetPosition().z);
    return Vector2(t->InverseTransformPoint(world));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local = ScreenToLocal(screenPoint);
    // A node scaled to zero has no inverse transform, so the point can come back infinite or NaN.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    Rect r = GetRect();
    // Rect::Contains includes the edges, so an empty rectangle would still be hit exactly on its
    // corner without this test.
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(local);
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

}  // namespace ef
