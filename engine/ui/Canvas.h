#pragma once
// The root of an interface: a screen-space overlay drawn over the 3D scene. Its node
// is placed at the centre of the screen and scaled by the scale factor, so canvas units
// (the reference resolution) become screen pixels. The ui system lays it out and draws
// it every frame; the event system sends it pointer events. Children draw in hierarchy
// order (depth-first, children after their parent); canvases in `SortingOrder` order.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/ui/CanvasScaleMode.h"

namespace ef {

class RectTransform;

class Canvas final : public Behaviour {
    EF_COMPONENT(Canvas, Behaviour)
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode m) { _scaleMode = m; }
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode m) { _matchMode = m; }
    /// 0 follows the width, 1 the height.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// The factor for ConstantPixelSize.
    void SetConstantScaleFactor(float f) { _constantScaleFactor = f; }

    /// Screen pixels per canvas unit (a nested canvas reports its root's).
    float ScaleFactor() const;
    /// The screen in pixels (Input::ScreenSize: the window's drawable size).
    Vector2 ScreenSize() const;
    /// The canvas's size in canvas units (the screen divided by the scale factor).
    Vector2 CanvasSize() const;
    bool IsRootCanvas() const;
    const Canvas* RootCanvas() const;

    /// Puts a root canvas's node over the screen (the ui system calls it every frame).
    void UpdateRoot();
    RectTransform* Rect() const;

private:
    Vector2 _referenceResolution{1080, 1920};
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.5f;
    float _constantScaleFactor = 1.0f;
    int _sortingOrder = 0;
};

}  // namespace ef
