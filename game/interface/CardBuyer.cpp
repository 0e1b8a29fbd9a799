#include "game/interface/CardBuyer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "game/game_controller/CurrencyType.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/ScrollRectSelector.h"
#include "game/interface/Shop.h"
#include "game/interface/ShopSkinPanel.h"

namespace game {

EF_REGISTER_COMPONENT(CardBuyer)

void CardBuyer::Reflect(ef::TypeBuilder<CardBuyer>& t) {
    t.Field("_shopSkinPanel", &CardBuyer::_shopSkinPanel)
        .Field("_selected", &CardBuyer::_selected)
        .Field("_purchased", &CardBuyer::_purchased)
        .Method("BuyCard", &CardBuyer::BuyCard)
        .Method("Click", &CardBuyer::Click);
}

void CardBuyer::Awake() {
    _button = GetComponent<ef::Button>();
    if (_button) _buttonListener = _button->OnClick().AddListener([this] { Click(); });
}

void CardBuyer::OnDestroy() {
    if (_button) _button->OnClick().RemoveListener(_buttonListener);
}

void CardBuyer::Set(const SkinData& skinData) {
    _skinData = skinData;
    _clickEvent.AddListener([this] { BuyCard(); });
    _selectEvent.AddListener([this] { SetSelected(); });
}

void CardBuyer::Click() {
    if (CarouselMoving()) return;
    if (_bound) _bound->Invoke();
}

bool CardBuyer::CarouselMoving() const {
    Shop* shop = Shop::Instance();
    ScrollRectSelector* carousel = shop ? shop->Carousel() : nullptr;
    return carousel && carousel->IsMoving();
}

void CardBuyer::UpdateData() {
    if (_skinData.IsSold()) {
        Shop* shop = Shop::Instance();
        const SkinData* applied = shop ? shop->SelectedSkin() : nullptr;
        if (applied && applied->SkinType == _skinData.SkinType) SetSelectedPurchased();
        else SetPurchased();
        Bind(_selectEvent);
        return;
    }
    SetLocked();
    if (!_shopSkinPanel || !_shopSkinPanel->IsSelected()) {
        Bind(_selectEvent);
        return;
    }
    ProgressObserver* progress = ProgressObserver::Instance();
    bool affordable = progress && progress->MoneyCount() >= _skinData.Price;
    Bind(affordable ? _clickEvent : _emptyEvent);
}

void CardBuyer::BuyCard() {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress || _skinData.IsSold() || progress->MoneyCount() < _skinData.Price) return;
    // Ownership first, then the money: any save on the way (a money listener may save)
    // holds both changes or neither, and the save below writes them together.
    progress->SkinData[_skinData.SkinType] = true;
    progress->AddCurrency(CurrencyType::Money, -_skinData.Price);
    progress->PastMoneyCount = static_cast<float>(progress->MoneyCount());
    ProgressObserver::Save();
    if (Shop* shop = Shop::Instance()) {
        shop->UpdateShop();
        if (_shopSkinPanel) shop->SetSelected(_shopSkinPanel.Get());
    }
}

void CardBuyer::SetSelected() {
    if (Shop* shop = Shop::Instance(); shop && _shopSkinPanel) shop->SetSelected(_shopSkinPanel.Get());
}

void CardBuyer::SetLocked() {
    if (_selected) _selected->SetActive(false);
    if (_purchased) _purchased->SetActive(false);
}

void CardBuyer::SetPurchased() {
    if (_selected) _selected->SetActive(false);
    if (_purchased) _purchased->SetActive(true);
}

void CardBuyer::SetSelectedPurchased() {
    if (_selected) _selected->SetActive(true);
    if (_purchased) _purchased->SetActive(false);
}

}  // namespace game
