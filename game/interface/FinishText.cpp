/*
 * Keeps the level number as a snapshot and only formats it at the win, so the title does not
 * depend on whether the progress was moved on before or after this component's win handler ran.
 * The controller found at the start is remembered, and the handlers are removed from that same
 * one.
 */
#include "game/interface/FinishText.h"

#include "game/game_controller/LevelController.h"
#include "game/game_controller/LevelManager.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

EF_REGISTER_COMPONENT(FinishText)

std::string FinishText::Title(int level) {
    return "<color=white>LEVEL " + std::to_string(level) + "</color> COMPLETED!";
}

void FinishText::Start() {
    // A first value for a win that no finish event preceded; without a progress record the number
    // stays 0.
    if (ProgressObserver* progress = ProgressObserver::Instance()) _wonLevel = progress->LastLevel;
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) {
        level->LevelFinish().Subscribe({this, &FinishText::OnLevelFinish});
        level->LevelWin().Subscribe({this, &FinishText::OnLevelWin});
    }
}

void FinishText::OnDestroy() {
    if (LevelController* level = _level.Get()) {
        level->LevelFinish().Unsubscribe({this, &FinishText::OnLevelFinish});
        level->LevelWin().Unsubscribe({this, &FinishText::OnLevelWin});
    }
}

void FinishText::OnLevelFinish() {
    if (ProgressObserver* progress = ProgressObserver::Instance()) _wonLevel = progress->LastLevel;
}

void FinishText::OnLevelWin() {
    if (!LevelManager::Instance()) return;
    for (const auto& label : _texts)
        if (ef::Text* text = label.Get()) text->SetText(Title(_wonLevel));
}

}  // namespace game
