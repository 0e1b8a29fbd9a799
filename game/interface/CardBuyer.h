#pragma once
// The button of a shop card. What a tap does follows the card's state, worked out again
// on every refresh (UpdateData):
//   owned                          -> select the skin (marker: applied or bought)
//   not owned, centred, affordable -> buy it
//   not owned, centred, too dear   -> nothing
//   not owned, not centred         -> centre the card
// A tap while the carousel is still moving does nothing: the card under the finger may
// not be the one the player sees in the middle.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/game_controller/SkinData.h"

namespace ef {
class Button;
class GameObject;
}  // namespace ef

namespace game {

class ShopSkinPanel;

class CardBuyer : public ef::Behaviour {
    EF_COMPONENT(CardBuyer, ef::Behaviour)
public:
    using ActionList = ef::UiEvent<>;

    static void Reflect(ef::TypeBuilder<CardBuyer>& t);

    void Set(const SkinData& skinData);
    void UpdateData();
    /// Buys the card's skin: owned and paid for in one save, then applied.
    void BuyCard();
    /// What a tap on the card does now.
    void Click();

    void SetLocked();
    void SetPurchased();
    void SetSelectedPurchased();

    /// The action a tap runs now (for tests and the state dump).
    const ActionList* BoundAction() const { return _bound; }
    const ActionList& BuyAction() const { return _clickEvent; }
    const ActionList& SelectAction() const { return _selectEvent; }
    const ActionList& EmptyAction() const { return _emptyEvent; }

    void Awake() override;
    void OnDestroy() override;

    // Tunables.
    ef::Ref<ShopSkinPanel> _shopSkinPanel;
    ef::Ref<ef::GameObject> _selected;
    ef::Ref<ef::GameObject> _purchased;

private:
    void SetSelected();
    void Bind(const ActionList& action) { _bound = &action; }
    bool CarouselMoving() const;

    ActionList _clickEvent;
    ActionList _emptyEvent;
    ActionList _selectEvent;
    const ActionList* _bound = nullptr;
    SkinData _skinData;
    ef::Ref<ef::Button> _button;
    int _buttonListener = 0;
};

}  // namespace game
