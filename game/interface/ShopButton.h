#pragma once
// The menu's shop button: a tap slides the button away and opens the skin carousel.
#include "engine/core/Ref.h"
#include "game/interface/ClickedButton.h"

namespace game {

class ScrollRectSelector;
class UIMoveTween;

class ShopButton : public ClickedButton {
    EF_COMPONENT(ShopButton, ClickedButton)
public:
    static void Reflect(ef::TypeBuilder<ShopButton>& t);

    /// Binds Click to the button, after the element's own start.
    void Start() override;
    void Click();

    ef::Ref<ScrollRectSelector> _scrollRectSelector;
    ef::Ref<UIMoveTween> _myTween;
};

}  // namespace game
