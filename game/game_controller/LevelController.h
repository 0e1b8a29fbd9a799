#pragma once
// The hub of a level scene: its state flags and the six level events that drive the
// camera, the interface, the guards, the input and the save. A scene singleton.
//
// The operations never test the flags: calling WinLevel twice raises its events twice.
// The flags are never cleared; each scene load makes a fresh controller.
#include "engine/core/Behaviour.h"
#include "game/framework/Event.h"

namespace game {

class LevelController : public ef::Behaviour {
    EF_COMPONENT(LevelController, ef::Behaviour)
public:
    using LevelHandler = Event<>;

    static LevelController* Instance();

    void Awake() override;

    // --- Events, each raised in subscription order ---
    LevelHandler::Access& GameViewShown() { return _gameViewShown; }
    LevelHandler::Access& LevelStarted() { return _levelStarted; }
    LevelHandler::Access& LevelWin() { return _levelWin; }
    LevelHandler::Access& LevelFailed() { return _levelFailed; }
    LevelHandler::Access& LevelRestarted() { return _levelRestarted; }
    LevelHandler::Access& LevelFinish() { return _levelFinish; }

    bool LevelIsStarted() const { return _levelIsStarted; }
    bool LevelIsFinished() const { return _levelIsFinished; }
    bool LevelIsWin() const { return _levelIsWin; }
    bool LevelIsLoose() const { return _levelIsLoose; }

    // --- Operations (also callable by name from interface buttons) ---
    /// The play view appears: LevelIsStarted, then GameViewShown.
    void StartGameView();
    /// LevelIsStarted; the analytics level start (with a LevelManager); LevelStarted.
    void StartLevel();
    /// Finished and won; the analytics "win" report (with a LevelManager); LevelFinish,
    /// then LevelWin.
    void WinLevel();
    /// Finished and lost; the "lose" report; LevelFinish, then LevelFailed.
    void DefeetLevel();
    /// Fades out and reloads the level (see ReloadRoutine).
    void RestrtLevel();
    /// Fades out and loads the next level (a restart without a LevelManager).
    void NextLevel();
    /// Fades out and loads the previous level (a restart without a LevelManager). Not
    /// to be offered on level 1.
    void PastLevel();

    static void Reflect(ef::TypeBuilder<LevelController>& t) {
        t.Method("StartGameView", &LevelController::StartGameView)
            .Method("StartLevel", &LevelController::StartLevel)
            .Method("WinLevel", &LevelController::WinLevel)
            .Method("DefeetLevel", &LevelController::DefeetLevel)
            .Method("RestrtLevel", &LevelController::RestrtLevel)
            .Method("NextLevel", &LevelController::NextLevel)
            .Method("PastLevel", &LevelController::PastLevel);
    }

private:
    /// Dark panel, then its show duration in real time; then the "restart" report and
    /// the reload through the LevelManager (or the active scene again, by name, without
    /// one); then LevelRestarted.
    ef::Routine ReloadRoutine();
    /// Dark panel and its wait; then the next or previous level (a restart, fade
    /// included, without a LevelManager).
    ef::Routine MoveRoutine(bool next);
    /// Shows the scene's dark panel; the seconds to wait for it (0 without a panel).
    float ShowDarkPanel();
    static void SendLevelEnd(const char* result);

    LevelHandler _gameViewShown;
    LevelHandler _levelStarted;
    LevelHandler _levelWin;
    LevelHandler _levelFailed;
    LevelHandler _levelRestarted;
    LevelHandler _levelFinish;

    bool _levelIsStarted = false;
    bool _levelIsFinished = false;
    bool _levelIsWin = false;
    bool _levelIsLoose = false;
};

}  // namespace game
