#pragma once
// The main menu's skin shop (one per level scene): builds a card per skin of the skins
// asset under the carousel, owned cards first, and owns the selection. The skin in use
// is saved as the progress record's LastSelectedSkin and announced through SkinChanged
// and SelectedSkin, which the skin appliers read: once at the end of the shop's late
// start phase (the appliers subscribe in the early start phase before it), and whenever
// an owned skin is centred, tapped or bought.
//
// The shop follows money changes (prices turn affordable or not) until the level starts.
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"
#include "game/framework/Handlers.h"
#include "game/game_controller/SkinData.h"

namespace ef {
class Transform;
}

namespace game {

class ScrollRectSelector;
class ShopSkinPanel;

class Shop : public CustomBehaviour {
    EF_COMPONENT(Shop, CustomBehaviour)
public:
    using SkinDataHandler = Event<const SkinData&>;

    static void Reflect(ef::TypeBuilder<Shop>& t);
    static Shop* Instance();

    SkinDataHandler::Access& SkinChanged() { return _skinChanged; }
    /// The skin in use; null until the late start phase has run.
    const SkinData* SelectedSkin() const { return _hasSelectedSkin ? &_selectedSkin : nullptr; }

    /// Makes this card the selection (a tap on it).
    void SetSelected(ShopSkinPanel* shopSkinPanel);
    /// Refreshes every card and puts the owned ones first.
    void UpdateShop();

    const std::vector<ef::Ref<ShopSkinPanel>>& Panels() const { return _shopSkinPanels; }
    ShopSkinPanel* CentredPanel() const { return _selectedPanel.Get(); }
    ScrollRectSelector* Carousel() const { return _scrollRectSelector.Get(); }

    void Awake() override;
    void LateStart() override;
    void OnDestroy() override;

    // Tunables (scene data).
    ef::Ref<ShopSkinPanel> _shopSkinPanelTemplate;
    ef::Ref<ScrollRectSelector> _scrollRectSelector;
    ef::Ref<ef::Transform> _cardsParent;

private:
    void OnCellChanged(int num);
    void OnMoneyCountChanged(int value);
    void OnLevelStarted();
    void BuildCards();
    int IndexOfLastSelected() const;
    /// Saves `panel`'s skin as the one in use and announces it.
    void Apply(ShopSkinPanel* panel);
    void Announce(const SkinData& skin);
    void UnsubscribeMoney();

    SkinDataHandler _skinChanged;
    SkinData _selectedSkin;
    bool _hasSelectedSkin = false;
    ef::Ref<ShopSkinPanel> _selectedPanel;
    std::vector<ef::Ref<ShopSkinPanel>> _shopSkinPanels;
    bool _followsMoney = false;
    bool _followsLevel = false;
};

}  // namespace game
