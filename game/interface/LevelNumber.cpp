#include "game/interface/LevelNumber.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(LevelNumber)

void LevelNumber::Start() {
    _text = GetComponent<ef::Text>();
    _moveTween = GetComponent<UIMoveTween>();
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!_text)
        ef::Log::Error("LevelNumber on " + GetGameObject()->GetName() + ": no Text on the same object");
    else if (!progress)
        ef::Log::Warning("LevelNumber on " + GetGameObject()->GetName() + ": no progress record; the label keeps its text");
    else
        _text->SetText("LEVEL " + std::to_string(progress->LastLevel));
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->LevelFinish().Subscribe({this, &LevelNumber::OnLevelFinish});
}

void LevelNumber::OnDestroy() {
    if (LevelController* level = _level.Get()) level->LevelFinish().Unsubscribe({this, &LevelNumber::OnLevelFinish});
}

void LevelNumber::OnLevelFinish() {
    if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

}  // namespace game
