#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ef {

/// Stacks the active children in a column, top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    EF_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    bool IsVertical() const override { return true; }
};

}  // namespace ef
