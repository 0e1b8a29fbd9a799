// The "interface" section of the runner's state dump: which screen the player sees, the
// amount the wallet shows, the shop's carousel and skins, and the length gauge.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/LenthVisualizer.h"
#include "game/interface/LevelNumber.h"
#include "game/interface/PausePanel.h"
#include "game/interface/ScrollRectSelector.h"
#include "game/interface/Shop.h"
#include "game/interface/ShopSkinPanel.h"
#include "game/interface/Wallet.h"
#include "game/octopus/LenthController.h"

namespace game {

namespace {

bool PauseScreenShown() {
    for (PausePanel* panel : ef::Engine::Current().FindObjectsOfType<PausePanel>())
        if (panel->IsShown()) return true;
    return false;
}

/// "menu" before the first tap, "play" after it, "pause" while the pause screen is up,
/// "finish" once the level has ended.
const char* Screen() {
    LevelController* level = LevelController::Instance();
    if (level && level->LevelIsFinished()) return "finish";
    if (PauseScreenShown()) return "pause";
    if (level && level->LevelIsStarted()) return "play";
    return "menu";
}

/// "open": the carousel is open; "centred": the skin of the card in the middle;
/// "selected": the skin in use; "owned": the skins the player owns, in carousel order.
nlohmann::json ShopState() {
    Shop* shop = Shop::Instance();
    if (!shop) return nullptr;
    nlohmann::json out;
    ScrollRectSelector* carousel = shop->Carousel();
    out["open"] = carousel && !carousel->IsHidden();
    ShopSkinPanel* centred = shop->CentredPanel();
    out["centred"] = centred ? nlohmann::json(ToString(centred->SkinData().SkinType)) : nlohmann::json(nullptr);
    const SkinData* selected = shop->SelectedSkin();
    out["selected"] = selected ? nlohmann::json(ToString(selected->SkinType)) : nlohmann::json(nullptr);
    nlohmann::json owned = nlohmann::json::array();
    for (const auto& panel : shop->Panels())
        if (panel && panel->SkinData().IsSold()) owned.push_back(ToString(panel->SkinData().SkinType));
    out["owned"] = owned;
    return out;
}

/// "used": the tentacle's length; "max": its budget; "fill": the gauge's shown share of
/// the level's maximum.
nlohmann::json GaugeState() {
    LenthController* lenth = LenthController::Instance();
    if (!lenth) return nullptr;
    nlohmann::json out;
    out["used"] = lenth->CurrentLenth();
    out["max"] = lenth->CurrentMaxLenth();
    LenthVisualizer* gauge = LenthVisualizer::Instance();
    out["fill"] = gauge ? nlohmann::json(gauge->Fill()) : nlohmann::json(nullptr);
    return out;
}

nlohmann::json InterfaceState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json out;
    out["screen"] = Screen();
    Wallet* wallet = Wallet::Instance();
    out["wallet"] = wallet ? nlohmann::json(wallet->ShownAmount()) : nlohmann::json(nullptr);
    out["shop"] = ShopState();
    out["gauge"] = GaugeState();
    const auto labels = ef::Engine::Current().FindObjectsOfType<LevelNumber>();
    out["levelLabel"] = labels.empty() ? nlohmann::json(nullptr) : nlohmann::json(labels.front()->Shown());
    return out;
}

const ef::StateDumpSection interfaceSection("interface", InterfaceState);

}  // namespace
}  // namespace game
