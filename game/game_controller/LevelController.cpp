/*
 * Turns level operations into state flags, analytics reports and events, and runs the scene
 * changes as routines. Starting, winning and losing act at once: flags first, then any report,
 * then events, so a handler already sees the new state. Restarting and moving between levels first
 * show the dark panel and wait for it, then go through the LevelManager, or reload the active
 * scene when there is none.
 */
#include "game/game_controller/LevelController.h"

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/game_controller/IDarkPanel.h"
#include "game/game_controller/LevelManager.h"
#include "game/game_controller/SDKResultSender.h"

namespace game {

EF_REGISTER_COMPONENT(LevelController)

namespace {
ef::Ref<LevelController>& LevelControllerRef() {
    static ef::Ref<LevelController> instance;
    return instance;
}

// The "level" section of the runner's state dump: the flags of the level in play.
nlohmann::json DumpLevel() {
    // Without a controller the section is null, which tells "no level" apart from a level whose
    // flags are all false.
    LevelController* level = LevelController::Instance();
    if (!level) return nullptr;
    return {{"started", level->LevelIsStarted()},
            {"finished", level->LevelIsFinished()},
            {"win", level->LevelIsWin()},
            {"lose", level->LevelIsLoose()}};
}
const ef::StateDumpSection levelSection("level", DumpLevel);
}  // namespace

LevelController* LevelController::Instance() { return LevelControllerRef().Get(); }

void LevelController::Awake() { LevelControllerRef() = ef::Ref<LevelController>(this); }

void LevelController::StartGameView() {
    _levelIsStarted = true;
    _gameViewShown.Invoke();
}

void LevelController::StartLevel() {
    _levelIsStarted = true;
    if (LevelManager::Instance())
        if (SDKResultSender* sender = SDKResultSender::Instance()) sender->SendStartLevel();
    _levelStarted.Invoke();
}

void LevelController::WinLevel() {
    _levelIsFinished = true;
    _levelIsWin = true;
    SendLevelEnd("win");
    // The general finish event comes before the specific one, so LevelFinish handlers run ahead of
    // LevelWin handlers.
    _levelFinish.Invoke();
    _levelWin.Invoke();
}

void LevelController::DefeetLevel() {
    _levelIsFinished = true;
    _levelIsLoose = true;
    SendLevelEnd("lose");
    _levelFinish.Invoke();
    _levelFailed.Invoke();
}

void LevelController::RestrtLevel() { StartCoroutine(ReloadRoutine()); }
void LevelController::NextLevel() { StartCoroutine(MoveRoutine(true)); }
void LevelController::PastLevel() { StartCoroutine(MoveRoutine(false)); }

void LevelController::SendLevelEnd(const char* result) {
    if (!LevelManager::Instance()) return;
    if (SDKResultSender* sender = SDKResultSender::Instance()) sender->SendLevelEnd(result);
}

float LevelController::ShowDarkPanel() {
    IDarkPanel* panel = IDarkPanel::Instance();
    if (!panel) return 0;
    panel->Show();
    return panel->ShowDuration();
}

ef::Routine LevelController::ReloadRoutine() {
    // The argument is evaluated first, so the fade begins before the wait does. Real time keeps
    // the routine moving while the game is paused at time scale 0.
    co_await ef::WaitForSecondsRealtime(ShowDarkPanel());
    if (LevelManager* levels = LevelManager::Instance()) {
        // Sent here rather than in SendLevelEnd's win or lose callers, so a restart after a defeat
        // reports both "lose" and "restart".
        SendLevelEnd("restart");
        levels->ReloadLevel();
    } else {
        ef::Engine& engine = ef::Engine::Current();
        engine.LoadScene(engine.ActiveScene().name);
    }
    _levelRestarted.Invoke();
}

ef::Routine LevelController::MoveRoutine(bool next) {
    co_await ef::WaitForSecondsRealtime(ShowDarkPanel());
    if (LevelManager* levels = LevelManager::Instance()) {
        if (next) levels->LoadNextLevel();
        else levels->LoadPastLevel();
    } else {
        // Starts a second routine with its own fade: with a panel that takes 0.5 s, the reload is
        // requested after about 1 s.
        RestrtLevel();
    }
}

}  // namespace game
