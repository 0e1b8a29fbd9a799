// The "interface" section of the runner's state dump: which screen the player sees and
// the amount the wallet shows.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/PausePanel.h"
#include "game/interface/Wallet.h"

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

nlohmann::json InterfaceState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json out;
    out["screen"] = Screen();
    Wallet* wallet = Wallet::Instance();
    out["wallet"] = wallet ? nlohmann::json(wallet->ShownAmount()) : nlohmann::json(nullptr);
    return out;
}

const ef::StateDumpSection section("interface", InterfaceState);

}  // namespace
}  // namespace game
