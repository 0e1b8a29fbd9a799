#pragma once
// Lays out and draws the canvases. Every frame, after the LateUpdate hooks
// (AfterLateUpdate): if anything changed (a rectangle, a layout group, the screen),
// the canvases are laid out top-down; then every visible graphic is appended to the
// render system's overlay, canvas by canvas in sorting order, each canvas depth-first
// with children after their parent. Graphics keep their triangles between frames, so
// an unchanged canvas costs a walk and a copy, and no text layout. Installs itself
// when the first canvas is enabled.
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Types.h"
#include "engine/ui/UiFrameStats.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiWalkState.h"

namespace ef {

class Canvas;
class GameObject;
class Graphic;
class LayoutGroup;
class OverlayBatch;

class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    static UiSystem& Get();
    static UiSystem* Find();
    /// Something that affects layout changed; the next pass lays out again.
    static void MarkLayoutDirty();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(LayoutGroup* group);
    void Unregister(LayoutGroup* group);
    /// Enabled root canvases, in drawing order.
    std::vector<Canvas*> Canvases() const;

    /// Lays out now if anything changed (forced: whatever happened).
    void Layout(bool force = false);
    /// Appends every visible graphic to `batch`.
    void Submit(OverlayBatch& batch);
    /// Graphics that are raycast targets under the point, topmost first (groups that
    /// block no raycasts and masks respected).
    std::vector<Graphic*> Raycast(Vector2 screenPoint);
    /// Calls `fn` for every graphic of the canvases in drawing order.
    void ForEachGraphic(const std::function<void(Graphic&, const UiWalkState&)>& fn);

    const UiFrameStats& LastFrameStats() const { return _stats; }

    void AfterLateUpdate() override;

private:
    /// Fills `out` with what Canvases returns, reusing its memory.
    void CollectCanvases(std::vector<Canvas*>& out) const;
    void LayoutNode(GameObject* go);
    template <class Fn>
    void Walk(GameObject* go, UiWalkState state, Vector2 parentSize, Fn& fn);
    template <class Fn>
    void WalkCanvases(const std::vector<Canvas*>& canvases, Fn&& fn);
    bool GroupsChanged();

    std::vector<Canvas*> _canvases;
    std::vector<LayoutGroup*> _groups;
    // The drawing order as the frame's layout and submit passes last found it: kept so
    // that neither allocates every frame, one each so neither overwrites the other's.
    std::vector<Canvas*> _layoutCanvases, _submitCanvases;
    UiFrameStats _stats;
};

}  // namespace ef
