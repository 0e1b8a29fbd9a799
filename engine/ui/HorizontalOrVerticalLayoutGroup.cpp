/*
 * Stacks children along one axis for both the row and the column component, with IsVertical
 * picking the axis. Arrange first measures every child to get the total length, then walks them
 * again, placing each one and advancing by its size plus the spacing.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup)

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("_spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Field("_controlChildSize", &HorizontalOrVerticalLayoutGroup::_controlChildSize);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    _spacing = s;
    UiSystem::MarkLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::SetControlChildSize(bool c) {
    _controlChildSize = c;
    UiSystem::MarkLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* self = Self();
    if (!self) return;
    std::vector<RectTransform*> children = ActiveChildren();
    bool vertical = IsVertical();
    // Indices into Vector2 (0 is x, 1 is y), so one code path serves both directions.
    int along = vertical ? 1 : 0, across = 1 - along;
    Vector2 inner = self->Size() - Vector2(_padding.Horizontal(), _padding.Vertical());

    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        Vector2 s = c->Size();
        if (_controlChildSize) s[across] = inner[across];
        sizes.push_back(s);
        total += s[along];
    }
    // The guard matters: size() is unsigned, and 0 - 1 would wrap to a huge count.
    if (!children.empty()) total += _spacing * (children.size() - 1);

    // Alignment of the block along the stacking axis, and of each child across it.
    float alignAlong = vertical ? 1 - AnchorY(_childAlignment) : AnchorX(_childAlignment);
    float alignAcross = vertical ? AnchorX(_childAlignment) : 1 - AnchorY(_childAlignment);
    // Three children of 80 with spacing 10 total 260; centred in 300 they start at 20, 110 and
    // 200. Children longer than the group start before its edge unless aligned to the start.
    float pos = (inner[along] - total) * alignAlong;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 topLeft;
        topLeft[along] = pos;
        topLeft[across] = (inner[across] - sizes[i][across]) * alignAcross;
        topLeft += Vector2(_padding.left, _padding.top);
        Place(children[i], topLeft, sizes[i]);
        pos += sizes[i][along] + _spacing;
    }
    Remember();
}

}  // namespace ef
