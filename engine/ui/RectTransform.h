#pragma once
// The rectangle of an interface node, laid out against its parent's rectangle. It sits
// beside the object's Transform (the Transform hierarchy is the interface hierarchy)
// and drives the Transform's local X and Y.
//
// Units: canvas units inside a canvas; the canvas's own node scales them to screen
// pixels, so a node's world position is its position in screen pixels (origin
// bottom-left, like Input).
//
// The anchors are fractions of the parent's rectangle (min = max: a point; apart: the
// node stretches with the parent); the pivot is the node's own reference point as a
// fraction of its size; the anchored position is the pivot's offset from the anchor
// point; the size delta is the size beyond the anchors' span. Moving the Transform
// directly (a tween, SetPosition) is taken over as a new anchored position.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace ef {

class Canvas;

class RectTransform final : public Component {
    EF_COMPONENT(RectTransform, Component)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    static void Reflect(TypeBuilder<RectTransform>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 AnchoredPosition();
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Keeps the rectangle where it is on screen by moving the node.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Size along one axis, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    /// Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();

    /// The rectangle in the node's own space (relative to its pivot).
    Rect GetRect() const;
    /// The same for a parent of the given size (the ui system walks down with it).
    Rect RectIn(Vector2 parentSize) const;
    Vector2 Size() const { return GetRect().Size(); }
    /// Corners in world space (screen pixels inside a canvas): bottom-left, top-left,
    /// top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The screen-space bounds of the corners (pixels, origin bottom-left).
    Rect ScreenRect() const;
    /// The same in canvas units of the root canvas.
    Rect CanvasRect() const;
    /// The screen point lies on the rectangle (rotation and scale included; a node
    /// scaled to zero contains nothing).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// A screen point in the node's own space (relative to its pivot).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    /// The canvas this node belongs to (nearest Canvas up the hierarchy).
    Canvas* GetCanvas() const;
    /// Puts the Transform where the anchors say (the ui system calls it every frame in
    /// hierarchy order, parents first).
    void ApplyLayout();
    /// Bumped on every change of anchors, pivot, size or anchored position.
    uint64_t Revision() const { return _revision; }

private:
    RectTransform* ParentRect() const;
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void Adopt();
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    // What the last layout wrote, to recognise moves made by others.
    Vector2 _lastReference{0, 0};
    Vector2 _lastWritten{0, 0};
    const Transform* _lastParent = nullptr;
    bool _written = false;
    uint64_t _revision = 1;
};

}  // namespace ef
