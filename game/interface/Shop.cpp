/*
 * Fills the carousel with skin cards and turns a centred or tapped card into the selected skin.
 * LateStart builds the cards, sorts them, measures the carousel and only then picks the first
 * card, because each step relies on the one before. Later choices arrive through the carousel's
 * CellChanged or through SetSelected; both pass through OnCellChanged, which saves and announces
 * an owned skin by way of Apply. Cards and cells are matched by sibling index, so an index holds
 * only until UpdateShop next reorders the cards.
 */
#include "game/interface/Shop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/ScrollRectSelector.h"
#include "game/interface/ShopSkinPanel.h"
#include "game/interface/SkinCatalogue.h"
#include "game/interface/SkinPictures.h"

namespace game {

EF_REGISTER_COMPONENT(Shop)

namespace {
Shop* g_shop = nullptr;

// Equals the number CellChanged reports only while the cards are direct children of the carousel's
// node.
int SiblingIndex(const ShopSkinPanel* panel) { return panel->GetTransform()->GetSiblingIndex(); }
}  // namespace

void Shop::Reflect(ef::TypeBuilder<Shop>& t) {
    t.Field("_shopSkinPanelTemplate", &Shop::_shopSkinPanelTemplate)
        .Field("_scrollRectSelector", &Shop::_scrollRectSelector)
        .Field("_cardsParent", &Shop::_cardsParent);
}

Shop* Shop::Instance() { return g_shop; }

void Shop::Awake() {
    g_shop = this;
    if (_scrollRectSelector) _scrollRectSelector->CellChanged().Subscribe({this, &Shop::OnCellChanged});
}

void Shop::OnDestroy() {
    if (_scrollRectSelector) _scrollRectSelector->CellChanged().Unsubscribe({this, &Shop::OnCellChanged});
    UnsubscribeMoney();
    if (_followsLevel)
        if (LevelController* level = LevelController::Instance())
            level->LevelStarted().Unsubscribe({this, &Shop::OnLevelStarted});
    // Another shop may have taken the pointer in its Awake already, and that one must stay
    // registered.
    if (g_shop == this) g_shop = nullptr;
}

void Shop::UnsubscribeMoney() {
    // The flag lets both the level's start and OnDestroy call this, in either order, with a single
    // unsubscription.
    if (!_followsMoney) return;
    if (ProgressObserver* progress = ProgressObserver::Instance())
        progress->MoneyCountChanged().Unsubscribe({this, &Shop::OnMoneyCountChanged});
    _followsMoney = false;
}

void Shop::LateStart() {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) {
        ef::Log::Error("Shop: there is no progress record; the shop stays empty");
        return;
    }
    progress->MoneyCountChanged().Subscribe({this, &Shop::OnMoneyCountChanged});
    _followsMoney = true;
    if (LevelController* level = LevelController::Instance()) {
        level->LevelStarted().Subscribe({this, &Shop::OnLevelStarted});
        _followsLevel = true;
    }
    BuildCards();
    // Cards exist only if BuildCards found _scrollRectSelector set, so the code below uses it
    // without a check.
    if (_shopSkinPanels.empty()) return;
    // Sorting comes before the index lookup, since moving the cards changes their sibling indices.
    UpdateShop();
    int num = IndexOfLastSelected();
    // Only records the cell without gliding; the carousel travels to it when it opens.
    if (num >= 0) _scrollRectSelector->SetSelectedNum(num);
    else num = 0;
    _scrollRectSelector->UpdateScale(false);
    _scrollRectSelector->SetHorizontal(1);
    ef::Transform* node = _scrollRectSelector->GetTransform();
    node->SetPosition(node->GetPosition() + ef::Vector3(7000, 0, 0));
    OnCellChanged(num);
    // The centred card's skin is announced even when it is not owned: the saved skin
    // always is, and every applier needs a first skin.
    if (ShopSkinPanel* centred = _selectedPanel.Get()) Announce(centred->SkinData());
}

void Shop::BuildCards() {
    GameSettingsScriptable* settings = GameSettings::Settings();
    if (!settings || !settings->Skins) {
        ef::Log::Error("Shop: the game settings name no skins asset; the shop stays empty");
        return;
    }
    if (!_shopSkinPanelTemplate || !_cardsParent || !_scrollRectSelector) {
        ef::Log::Error("Shop '" + GetGameObject()->GetName() +
                       "': _shopSkinPanelTemplate, _cardsParent and _scrollRectSelector must all be set; the shop stays empty");
        return;
    }
    const std::string where = settings->Skins.Path().empty() ? "skins asset" : settings->Skins.Path();
    // LateStart has already returned if there is no progress record, so a call from elsewhere
    // would need its own check.
    ProgressObserver& progress = *ProgressObserver::Instance();
    auto usable = SkinCatalogue::Usable(*settings->Skins, where);
    std::vector<const SkinData*> pictured;
    for (auto& entry : usable) pictured.push_back(entry.second);
    // The pictures must be registered before the loop, because each card looks its own up in Set.
    SkinPictures::RegisterAll(pictured);
    for (auto& [type, skin] : usable) {
        // A skin the record does not know yet starts as owned if it costs 0 and as unowned
        // otherwise. A known entry is left alone, which keeps bought skins bought.
        if (!progress.SkinData.ContainsKey(type)) progress.SkinData.Add(type, skin->Price == 0);
        ef::GameObject* card = ef::Object::Instantiate(_shopSkinPanelTemplate->GetGameObject(), _cardsParent.Get());
        card->SetActive(true);
        card->GetTransform()->SetAsLastSibling();
        ShopSkinPanel* panel = card->GetComponent<ShopSkinPanel>();
        panel->Set(*skin);
        _shopSkinPanels.emplace_back(panel);
    }
}

// Gives -1 if no card shows the saved skin, for instance when it is not among the usable ones;
// LateStart then falls back to card 0.
int Shop::IndexOfLastSelected() const {
    SkinType last = ProgressObserver::Instance()->LastSelectedSkin;
    for (const auto& panel : _shopSkinPanels)
        if (panel && panel->SkinData().SkinType == last) return SiblingIndex(panel.Get());
    return -1;
}

void Shop::OnCellChanged(int num) {
    for (const auto& ref : _shopSkinPanels) {
        ShopSkinPanel* panel = ref.Get();
        if (!panel) continue;
        bool centred = SiblingIndex(panel) == num;
        panel->SetSelected(centred, true);
        if (centred) {
            _selectedPanel = panel;
            if (panel->SkinData().IsSold()) Apply(panel);
        }
        panel->UpdateData();
    }
    // Must follow the loop: reordering inside it would shift the sibling indices that are being
    // compared with num.
    UpdateShop();
}

void Shop::SetSelected(ShopSkinPanel* shopSkinPanel) {
    if (!shopSkinPanel) return;
    _selectedPanel = shopSkinPanel;
    int num = SiblingIndex(shopSkinPanel);
    // SetCellNum raises no event, so OnCellChanged is called directly below.
    if (_scrollRectSelector) _scrollRectSelector->SetCellNum(num);
    OnCellChanged(num);
    if (shopSkinPanel->SkinData().IsSold()) Apply(shopSkinPanel);
    UpdateShop();
}

void Shop::Apply(ShopSkinPanel* panel) {
    // The record is updated and saved before the announcement, so handlers of SkinChanged already
    // find the new skin in it.
    ProgressObserver::Instance()->LastSelectedSkin = panel->SkinData().SkinType;
    ProgressObserver::Save();
    Announce(panel->SkinData());
}

void Shop::Announce(const SkinData& skin) {
    // The copy and the flag are set before the event, so a handler that calls SelectedSkin gets
    // the new skin too.
    _selectedSkin = skin;
    _hasSelectedSkin = true;
    _skinChanged.Invoke(_selectedSkin);
}

void Shop::UpdateShop() {
    for (const auto& panel : _shopSkinPanels)
        if (panel) panel->UpdateData();
    // Moving each card to the end in two passes puts owned cards first and keeps the build order
    // within both groups. With A and C owned, A B C becomes B A C after the first pass and A C B
    // after the second.
    for (bool owned : {true, false})
        for (const auto& panel : _shopSkinPanels)
            if (panel && panel->SkinData().IsSold() == owned) panel->GetTransform()->SetAsLastSibling();
}

void Shop::OnMoneyCountChanged(int) { UpdateShop(); }

void Shop::OnLevelStarted() { UnsubscribeMoney(); }

}  // namespace game
