#pragma once
// Base of the components that place their node's active children: the children are
// anchored to the group's top-left corner and positioned (and for the grid, sized) by
// the group whenever the layout runs. Inactive children take no place.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace ef {

class RectTransform;

class LayoutGroup : public Behaviour {
    EF_COMPONENT(LayoutGroup, Behaviour)
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    /// Where the block of children sits when it is smaller than the group.
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a);

    /// Places the children now (the ui system calls it during layout).
    virtual void Arrange() = 0;
    /// The children (or their order or activity) changed since the last Arrange.
    bool ChildrenChanged() const;

protected:
    /// The active children's rectangles, in sibling order.
    std::vector<RectTransform*> ActiveChildren() const;
    RectTransform* Self() const;
    /// Puts a child's top-left corner at `topLeft` (from the group's top-left corner,
    /// x right, y down) with the given size.
    static void Place(RectTransform* child, Vector2 topLeft, Vector2 size);
    void Remember();

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

private:
    uint64_t Signature() const;
    uint64_t _signature = 0;
};

}  // namespace ef
