#pragma once
// One card of the shop's carousel: the skin's picture, and while the skin is not owned
// its price (greyed while the player cannot afford it) on a buy panel. A centred card
// grows, and its picture with it. What a tap on the card does is its CardBuyer's.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/game_controller/SkinData.h"

namespace ef {
class GameObject;
class Image;
class Text;
}  // namespace ef

namespace game {

class CardBuyer;

class ShopSkinPanel : public ef::Behaviour {
    EF_COMPONENT(ShopSkinPanel, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<ShopSkinPanel>& t);

    /// Shows `skinData` on the card (picture, price) and hands it to the buyer.
    void Set(const SkinData& skinData);
    /// Refreshes the buy panel, the buyer and the price colour from the progress record.
    void UpdateData();
    /// Marks the card centred or not; with `changeScale` the card and picture scale to suit.
    void SetSelected(bool value, bool changeScale);

    const game::SkinData& SkinData() const { return _skinData; }
    bool IsSelected() const { return _isSelected; }
    CardBuyer* Buyer() const { return _cardBuyer.Get(); }

    // Tunables (the card template).
    ef::Ref<ef::Image> _activeImage;
    ef::Ref<ef::Image> _inactiveImage;
    ef::Ref<ef::Text> _textPrice;
    ef::Ref<ef::GameObject> _buyPanel;
    ef::Ref<CardBuyer> _cardBuyer;
    ef::Color _inactivePriceColor{0.6f, 0.6f, 0.65f, 1};
    float _changePriceColorDuration = 0.2f;
    float _selectedCardScale = 1.15f;
    float _selectedSkinImageScale = 1.1f;
    float _cardScaleDuration = 0.2f;
    float _iamgeScaleDuration = 0.2f;

private:
    bool _isSelected = false;
    ef::Color _defaultPriceColor = ef::Color::White();
    game::SkinData _skinData;
};

}  // namespace game
