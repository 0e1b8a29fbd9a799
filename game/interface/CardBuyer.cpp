/*
 * Keeps two listeners on two action lists and switches which list the card's button runs. Set
 * stores the skin and adds the listeners, UpdateData picks the list and the marker from ownership,
 * selection and money, and a tap ends in BuyCard or SetSelected. The empty list gets no listener
 * here, so binding it makes a tap do nothing.
 */
#include "game/interface/CardBuyer.h"

#include "engine/core/GameObject.h"
#include "game/interface/CustomButton.h"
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
        .Method("BuyCard", &CardBuyer::BuyCard);
}

void CardBuyer::Set(const SkinData& skinData) {
    _skinData = skinData;
    // The listeners hold a checked reference rather than a bare this, so a call after the card is
    // gone does nothing. Each Set adds another pair, so one call per card is enough.
    ef::Ref<CardBuyer> self(this);
    ClickEvent()->AddListener([self] {
        if (self) self->BuyCard();
    });
    _selectEvent->AddListener([self] {
        if (self) self->SetSelected();
    });
}

void CardBuyer::BindAction(const std::shared_ptr<ActionList>& action) {
    _bound = action;
    if (CustomButton* button = GetCustomButton()) button->SetButton(action, "");
}

bool CardBuyer::CarouselMoving() const {
    Shop* shop = Shop::Instance();
    // Without a shop or carousel the answer is false, so a purchase is not held back.
    ScrollRectSelector* carousel = shop ? shop->Carousel() : nullptr;
    return carousel && carousel->IsMoving();
}

void CardBuyer::UpdateData() {
    if (_skinData.IsSold()) {
        Shop* shop = Shop::Instance();
        const SkinData* applied = shop ? shop->SelectedSkin() : nullptr;
        // Skins are matched by type; with no applied skin known, an owned card shows the bought
        // marker.
        if (applied && applied->SkinType == _skinData.SkinType) SetSelectedPurchased();
        else SetPurchased();
        BindAction(_selectEvent);
        return;
    }
    SetLocked();
    if (!_shopSkinPanel || !_shopSkinPanel->IsSelected()) {
        BindAction(_selectEvent);
        return;
    }
    ProgressObserver* progress = ProgressObserver::Instance();
    // Money equal to the price is enough: 100 buys a skin at 100, while 99 binds the empty action.
    bool affordable = progress && progress->MoneyCount() >= _skinData.Price;
    BindAction(affordable ? ClickEvent() : _emptyEvent);
}

void CardBuyer::BuyCard() {
    ProgressObserver* progress = ProgressObserver::Instance();
    // Checked again at the tap, because the carousel or the balance may have changed since
    // UpdateData bound the action.
    if (!progress || CarouselMoving() || _skinData.IsSold() || progress->MoneyCount() < _skinData.Price) return;
    // Ownership first, then the money: any save on the way (a money listener may save)
    // holds both changes or neither, and the save below writes them together.
    progress->SkinData[_skinData.SkinType] = true;
    progress->AddCurrency(CurrencyType::Money, -_skinData.Price);
    // Set to the balance after payment and before the save, so the saved pair agrees.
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
    // The two markers exclude each other, so every state sets both.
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
