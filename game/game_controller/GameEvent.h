#pragma once
// What an interface event button does when clicked (the interface binds each value to
// its operation). Stored in scenes as integers.

namespace game {

enum class GameEvent : int {
    ShowGameView = 0,  ///< LevelController::StartGameView
    Start = 1,         ///< LevelController::StartLevel
    Restart = 2,       ///< LevelController::RestrtLevel
    Lose = 3,          ///< LevelController::DefeetLevel
    Win = 4,           ///< LevelController::WinLevel
    Pause = 5,         ///< TimeController::SetPauseOn
    NextLevel = 6,     ///< LevelController::NextLevel
    Unpause = 7,       ///< TimeController::SetPauseOff
};

}  // namespace game
