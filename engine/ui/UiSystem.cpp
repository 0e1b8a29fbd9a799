/*
 * Finds the canvases to show, lays them out when something is dirty, and walks their object trees
 * to draw or hit-test graphics. Canvases and layout groups register themselves here as raw
 * pointers, so they must unregister before they are destroyed. AfterLateUpdate runs Layout and
 * then Submit, so drawing uses this frame's rectangles. Submit, Raycast and ForEachGraphic share
 * one walk, which hands down alpha, raycast flags and clipping, so what is hit follows the same
 * order and masks as what is drawn.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ef {

namespace {
// Starts true so that the first pass lays out. It lives outside the class because MarkLayoutDirty
// is static and may be called before the system exists.
bool g_layoutDirty = true;
// True while LayoutNode runs over the canvases.
bool g_inLayout = false;
}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<UiSystem>()) return *s;
    // The systems the interface works with are made together, now, from the hook that
    // enabled the first canvas: made later, inside another system's phase (a click
    // handler's first tween), they would join the system list while it is being walked.
    RenderSystem::Get();
    EventSystem::Get();
    TweenSystem::Get();
    return *engine.CreateSystem<UiSystem>();
}

// Never creates the system, and returns null when there is no current engine, unlike Get.
UiSystem* UiSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<UiSystem>();
}

// Marks made during a layout pass are dropped: they come from the pass moving rectangles itself,
// and keeping them could make every frame lay out again.
void UiSystem::MarkLayoutDirty() {
    if (!g_inLayout) g_layoutDirty = true;
}

// Registering twice keeps a single entry, so a canvas is not drawn twice.
void UiSystem::Register(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
    MarkLayoutDirty();
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(_canvases, canvas); }

void UiSystem::Register(LayoutGroup* group) {
    if (std::find(_groups.begin(), _groups.end(), group) == _groups.end()) _groups.push_back(group);
    MarkLayoutDirty();
}

void UiSystem::Unregister(LayoutGroup* group) {
    std::erase(_groups, group);
    MarkLayoutDirty();
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

// Inserts each canvas into its sorted place: orders 5, 0, 5 come out as 0, then the two fives as
// registered. Nested canvases are left out because the walk reaches them through their root.
void UiSystem::CollectCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : _canvases) {
        if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        // After every canvas of the same order: canvases that tie keep registration order.
        auto at = std::upper_bound(out.begin(), out.end(), c->SortingOrder(),
                                   [](int order, const Canvas* other) { return order < other->SortingOrder(); });
        out.insert(at, c);
    }
}

// Asks every group, even after one has reported a change, so none misses its ChildrenChanged call.
bool UiSystem::GroupsChanged() {
    bool changed = false;
    for (LayoutGroup* g : _groups)
        if (g->ChildrenChanged()) changed = true;
    return changed;
}

// Works from parent to child: a node's own rectangle and its group's arrangement are settled
// before its children apply theirs. An inactive object ends the descent for its whole subtree.
void UiSystem::LayoutNode(GameObject* go) {
    if (!go->ActiveSelf()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->ApplyLayout();
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->IsEnabled()) group->Arrange();
    for (Transform* child : go->GetTransform()->Children()) LayoutNode(child->GetGameObject());
}

void UiSystem::Layout(bool force) {
    _stats.laidOut = false;
    CollectCanvases(_layoutCanvases);
    const std::vector<Canvas*>& canvases = _layoutCanvases;
    // The root canvases follow the screen every frame (a cheap check); a change marks dirty.
    for (Canvas* c : canvases) c->UpdateRoot();
    // Polled before the early return below, since a changed child list has to be noticed even when
    // nothing called MarkLayoutDirty.
    if (GroupsChanged()) g_layoutDirty = true;
    if (!force && !g_layoutDirty) return;
    g_inLayout = true;
    for (Canvas* c : canvases) LayoutNode(c->GetGameObject());
    g_inLayout = false;
    g_layoutDirty = false;
    _stats.laidOut = true;
}

namespace {

// What a walk finds on one node, in one pass over its components (type checks on the
// engine's type descriptions: far cheaper than dynamic casts or typeid comparisons,
// which compare names as strings across shared libraries, in the per-frame walk).
struct NodeParts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    bool mask = false;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
};

// The rectangle is taken even from a disabled component, since its test comes before the enabled
// check; the other parts count only when enabled. Rectangle, group and mask must match the exact
// type, while IsA also accepts classes derived from Graphic. At most four graphics are kept, in
// component order.
NodeParts Inspect(GameObject* go) {
    NodeParts parts;
    static const TypeInfo& graphicType = Graphic::StaticType();
    static const TypeInfo& rectType = RectTransform::StaticType();
    static const TypeInfo& groupType = CanvasGroup::StaticType();
    static const TypeInfo& maskType = RectMask2D::StaticType();
    for (const auto& c : go->Components()) {
        Component* comp = c.get();
        if (comp->IsDestroyPending()) continue;
        const TypeInfo* type = &comp->GetType();
        if (type == &rectType) parts.rect = static_cast<RectTransform*>(comp);
        else if (!comp->IsEnabled()) continue;
        else if (type == &groupType) parts.group = static_cast<CanvasGroup*>(comp);
        else if (type == &maskType) parts.mask = true;
        else if (type->IsA(graphicType) && parts.graphicCount < 4)
            parts.graphics[parts.graphicCount++] = static_cast<Graphic*>(comp);
    }
    return parts;
}

}  // namespace

// Visits a node's graphics before its children, so children draw on top. The state is passed by
// value, so what a group or mask changes reaches the node and its descendants but not its
// siblings. Groups multiply: alpha 0.5 inside alpha 0.5 gives 0.25.
template <class Fn>
void UiSystem::Walk(GameObject* go, UiWalkState state, Vector2 parentSize, Fn& fn) {
    if (!go->ActiveSelf()) return;
    ++_stats.nodes;
    NodeParts parts = Inspect(go);
    Rect rect = parts.rect ? parts.rect->RectIn(parentSize) : Rect();
    if (parts.group) {
        CanvasGroup* group = parts.group;
        // Drops the inherited alpha and flags but keeps the clip and scale, so a mask further up
        // still cuts this group.
        if (group->IgnoreParentGroups()) state = UiWalkState{1, true, true, state.clip, state.scale};
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        state.interactable = state.interactable && group->Interactable();
    }
    if (parts.mask && parts.rect) {
        Rect r = parts.rect->ScreenRect();
        // Nested masks narrow each other to their overlap. The clip is set before the node's own
        // graphics are visited, so it applies to them too.
        state.clip = state.clip ? state.clip->Intersect(r) : r;
    }
    for (int i = 0; i < parts.graphicCount; ++i) fn(*parts.graphics[i], state, rect);
    for (Transform* child : go->GetTransform()->Children()) Walk(child->GetGameObject(), state, rect.Size(), fn);
}

// Each canvas starts from a fresh state, so no alpha or clip carries over from the one before.
template <class Fn>
void UiSystem::WalkCanvases(const std::vector<Canvas*>& canvases, Fn&& fn) {
    for (Canvas* c : canvases) {
        UiWalkState state;
        state.scale = c->ScaleFactor();
        Walk(c->GetGameObject(), state, Vector2(0), fn);
    }
}

void UiSystem::ForEachGraphic(const std::function<void(Graphic&, const UiWalkState&)>& fn) {
    WalkCanvases(Canvases(), [&](Graphic& g, const UiWalkState& s, const Rect&) { fn(g, s); });
}

void UiSystem::Submit(OverlayBatch& batch) {
    CollectCanvases(_submitCanvases);
    const std::vector<Canvas*>& canvases = _submitCanvases;
    _stats.canvases = static_cast<int>(canvases.size());
    // Raycast and ForEachGraphic add to this count through the same walk, so it has to be cleared
    // here.
    _stats.nodes = 0;
    _stats.graphicsDrawn = 0;
    // The batch may already hold vertices, so only the growth is counted.
    size_t before = batch.Vertices().size();
    WalkCanvases(canvases, [&](Graphic& g, const UiWalkState& s, const Rect& rect) {
        // Skips this graphic only. The walk still goes on to the children, where a group that
        // ignores its parents can be visible again.
        if (s.alpha <= 0) return;
        std::optional<OverlayBatch::Scissor> scissor;
        if (s.clip) {
            if (s.clip->width <= 0 || s.clip->height <= 0) return;  // clipped away entirely
            // Rounds outward so that partly covered edge pixels are kept: x 10.4 with width 5.2
            // ends at 15.6 and becomes 10 to 16, a width of 6.
            int x0 = static_cast<int>(std::floor(s.clip->x)), y0 = static_cast<int>(std::floor(s.clip->y));
            int x1 = static_cast<int>(std::ceil(s.clip->x + s.clip->width));
            int y1 = static_cast<int>(std::ceil(s.clip->y + s.clip->height));
            scissor = OverlayBatch::Scissor{x0, y0, x1 - x0, y1 - y0};
        }
        g.Submit(batch, s, rect, scissor);
        ++_stats.graphicsDrawn;
    });
    _stats.vertices = static_cast<int>(batch.Vertices().size() - before);
}

// Alpha is not tested, so a fully transparent graphic can still be hit.
std::vector<Graphic*> UiSystem::Raycast(Vector2 p) {
    std::vector<Graphic*> hits;
    WalkCanvases(Canvases(), [&](Graphic& g, const UiWalkState& s, const Rect&) {
        if (!g.RaycastTarget() || !s.blocksRaycasts) return;
        if (s.clip && !s.clip->Contains(p)) return;
        if (g.HitTest(p)) hits.push_back(&g);
    });
    std::reverse(hits.begin(), hits.end());  // drawn last = on top
    return hits;
}

// The text count is read on both sides of Layout and Submit, so a text laid out in either is
// included.
void UiSystem::AfterLateUpdate() {
    long long layoutsBefore = Text::LayoutCount();
    Layout();
    if (auto* render = RenderSystem::Find()) Submit(render->Overlay());
    _stats.textLayouts = Text::LayoutCount() - layoutsBefore;
}

}  // namespace ef
