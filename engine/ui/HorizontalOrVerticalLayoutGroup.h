#pragma once
// Stacks the children in a row or a column with a spacing between them. Children keep
// their own size along the stacking axis; across it they keep theirs too unless
// `ControlChildSize` stretches them over the group (minus padding).
#include "engine/ui/LayoutGroup.h"

namespace ef {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    EF_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float Spacing() const { return _spacing; }
    void SetSpacing(float s);
    bool ControlChildSize() const { return _controlChildSize; }
    void SetControlChildSize(bool c);

    void Arrange() override;

protected:
    virtual bool IsVertical() const = 0;

    float _spacing = 0;
    bool _controlChildSize = false;
};

}  // namespace ef
