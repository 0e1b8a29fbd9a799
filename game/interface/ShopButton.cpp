/*
 * Hides the button's own tween and opens the carousel when clicked; unset references are skipped.
 */
#include "game/interface/ShopButton.h"

#include "game/interface/ScrollRectSelector.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(ShopButton)

void ShopButton::Reflect(ef::TypeBuilder<ShopButton>& t) {
    t.Field("_scrollRectSelector", &ShopButton::_scrollRectSelector)
        .Field("_myTween", &ShopButton::_myTween)
        .Method("Click", &ShopButton::Click);
}

void ShopButton::Start() {
    ClickedButton::Start();
    // The bound callback holds a reference it can test, so a click after the component is gone
    // does nothing.
    ef::Ref<ShopButton> self(this);
    Bind([self] {
        if (self) self->Click();
    });
}

void ShopButton::Click() {
    if (_myTween) _myTween->Hide();
    if (_scrollRectSelector) _scrollRectSelector->SetPadding(true);
}

}  // namespace game
