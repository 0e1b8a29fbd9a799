#pragma once
// The button of a shop card. What a tap does follows the card's state, worked out again
// on every refresh (UpdateData):
//   owned                          -> select the skin (marker: applied or bought)
//   not owned, centred, affordable -> buy it
//   not owned, centred, too dear   -> nothing
//   not owned, not centred         -> centre the card
// A buying tap while the carousel is still moving does nothing: the card under the
// finger may not be the one the player sees in the middle.
#include <memory>

#include "engine/core/Ref.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/ActionList.h"
#include "game/interface/ClickedButton.h"

namespace ef {
class GameObject;
}  // namespace ef

namespace game {

class ShopSkinPanel;

class CardBuyer : public ClickedButton {
    EF_COMPONENT(CardBuyer, ClickedButton)
public:
    static void Reflect(ef::TypeBuilder<CardBuyer>& t);

    void Set(const SkinData& skinData);
    void UpdateData();
    /// Buys the card's skin: owned and paid for in one save, then applied. Does nothing
    /// while the carousel moves, without enough money or when the skin is owned.
    void BuyCard();

    void SetLocked();
    void SetPurchased();
    void SetSelectedPurchased();

    /// The action a tap runs now: ClickEvent() (buy), SelectEvent() or EmptyEvent().
    const std::shared_ptr<ActionList>& BoundAction() const { return _bound; }
    const std::shared_ptr<ActionList>& SelectEvent() const { return _selectEvent; }
    const std::shared_ptr<ActionList>& EmptyEvent() const { return _emptyEvent; }

    // Tunables.
    ef::Ref<ShopSkinPanel> _shopSkinPanel;
    ef::Ref<ef::GameObject> _selected;
    ef::Ref<ef::GameObject> _purchased;

private:
    void SetSelected();
    /// Makes `action` what a tap on the card runs.
    void BindAction(const std::shared_ptr<ActionList>& action);
    bool CarouselMoving() const;

    std::shared_ptr<ActionList> _emptyEvent = std::make_shared<ActionList>();
    std::shared_ptr<ActionList> _selectEvent = std::make_shared<ActionList>();
    std::shared_ptr<ActionList> _bound;
    SkinData _skinData;
};

}  // namespace game
