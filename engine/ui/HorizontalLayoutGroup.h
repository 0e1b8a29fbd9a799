#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ef {

/// Stacks the active children in a row, left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    EF_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    bool IsVertical() const override { return false; }
};

}  // namespace ef
