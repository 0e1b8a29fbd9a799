/*
 * Shows one skin as a card and keeps its look in step with ownership and money. Set has to come
 * first: it stores the skin that UpdateData checks and the price colour that UpdateData fades back
 * to. UpdateData can then run after any change, while SetSelected handles only the scale and the
 * selected flag.
 */
#include "game/interface/ShopSkinPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/CardBuyer.h"
#include "game/interface/SkinPictures.h"

namespace game {

EF_REGISTER_COMPONENT(ShopSkinPanel)

void ShopSkinPanel::Reflect(ef::TypeBuilder<ShopSkinPanel>& t) {
    t.Field("_activeImage", &ShopSkinPanel::_activeImage)
        .Field("_inactiveImage", &ShopSkinPanel::_inactiveImage)
        .Field("_textPrice", &ShopSkinPanel::_textPrice)
        .Field("_buyPanel", &ShopSkinPanel::_buyPanel)
        .Field("_cardBuyer", &ShopSkinPanel::_cardBuyer)
        .Field("_inactivePriceColor", &ShopSkinPanel::_inactivePriceColor)
        .Field("_changePriceColorDuration", &ShopSkinPanel::_changePriceColorDuration)
        .Field("_selectedCardScale", &ShopSkinPanel::_selectedCardScale)
        .Field("_selectedSkinImageScale", &ShopSkinPanel::_selectedSkinImageScale)
        .Field("_cardScaleDuration", &ShopSkinPanel::_cardScaleDuration)
        .Field("_iamgeScaleDuration", &ShopSkinPanel::_iamgeScaleDuration);
}

void ShopSkinPanel::Set(const game::SkinData& skinData) {
    // Read from the text itself, so Set must run before UpdateData tints the price; afterwards it
    // could pick up the grey or a colour in mid-fade.
    if (_textPrice) _defaultPriceColor = _textPrice->GetColor();
    GetTransform()->SetLocalScale({1, 1, 1});
    _skinData = skinData;
    if (_activeImage) {
        // A skin without a picture of its own shows the plain octopus.
        if (const ef::Sprite* picture = SkinPictures::Get(skinData.Sprite)) _activeImage->SetSprite(picture);
        else _activeImage->SetSprite(std::string("octopus"));
    }
    if (_textPrice) _textPrice->SetText(std::to_string(skinData.Price));
    if (_cardBuyer) _cardBuyer->Set(skinData);
}

void ShopSkinPanel::UpdateData() {
    const bool owned = _skinData.IsSold();
    if (_buyPanel) _buyPanel->SetActive(!owned);
    if (_cardBuyer) _cardBuyer->UpdateData();
    // An owned card shows no price, so the colour work below is skipped.
    if (owned) {
        if (_inactiveImage) _inactiveImage->GetGameObject()->SetActive(false);
        return;
    }
    if (!_textPrice) return;
    ProgressObserver* progress = ProgressObserver::Instance();
    // Money equal to the price is enough: 100 buys a skin priced 100. Without a progress record
    // the price counts as unaffordable.
    bool affordable = progress && progress->MoneyCount() >= _skinData.Price;
    const ef::Color& target = affordable ? _defaultPriceColor : _inactivePriceColor;
    // Money can change again during a fade; the old fade is ended so that two do not drive the
    // same colour.
    ef::Tween::Kill(_textPrice.Get());
    ef::Tweens::Color(_textPrice.Get(), target, _changePriceColorDuration);
}

void ShopSkinPanel::SetSelected(bool value, bool changeScale) {
    if (changeScale) {
        ef::Tweens::Scale(GetTransform(), value ? _selectedCardScale : 1.0f, _cardScaleDuration);
        if (_activeImage)
            ef::Tweens::Scale(_activeImage->GetTransform(), value ? _selectedSkinImageScale : 1.0f, _iamgeScaleDuration);
    }
    _isSelected = value;
}

}  // namespace game
