/*
 * Keeps the placement of a node's children current: the group is registered with the ui system
 * while enabled, and its setters only mark the layout dirty instead of moving anything at once. A
 * subclass collects its children with ActiveChildren and positions them through Place. Remember
 * stores the Signature that ChildrenChanged later compares, so a pass that skips it leaves the
 * group reporting a change.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(LayoutGroup)

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("_padding", &LayoutGroup::_padding).Field("_childAlignment", &LayoutGroup::_childAlignment);
}

void LayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() { UiSystem::Get().Register(this); }

void LayoutGroup::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->Unregister(this);
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    _padding = padding;
    UiSystem::MarkLayoutDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    _childAlignment = a;
    UiSystem::MarkLayoutDirty();
}

RectTransform* LayoutGroup::Self() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : GetTransform()->Children()) {
        GameObject* go = child->GetGameObject();
        if (!go->ActiveSelf() || go->IsDestroyPending()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

uint64_t LayoutGroup::Signature() const {
    // Children and their activity, in order: a cheap fingerprint checked every frame.
    uint64_t h = 1469598103934665603ull;
    for (Transform* child : GetTransform()->Children()) {
        GameObject* go = child->GetGameObject();
        // Multiplying after each xor makes the result depend on order, so swapping two siblings
        // normally changes it too.
        h = (h ^ static_cast<uint64_t>(go->GetInstanceID())) * 1099511628211ull;
        h = (h ^ (go->ActiveSelf() ? 1u : 2u)) * 1099511628211ull;
    }
    return h;
}

bool LayoutGroup::ChildrenChanged() const { return Signature() != _signature; }

void LayoutGroup::Remember() { _signature = Signature(); }

// Both anchors go to the parent's top-left corner, so the size delta is the whole size. The pivot
// then offsets the position, with y negated: topLeft (10, 20), size (100, 40) and a centred pivot
// give (60, -40).
void LayoutGroup::Place(RectTransform* child, Vector2 topLeft, Vector2 size) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(size);
    Vector2 pivot = child->Pivot();
    child->SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y});
}

}  // namespace ef
