/*
 * Start builds the label's text once from PlayedLevel and subscribes to the level's finish; from
 * then on that event slides the element out through its UIMoveTween. The level number is not read
 * again, so a later change of number does not reach the label.
 */
#include "game/interface/LevelNumber.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/game_controller/LevelController.h"
#include "game/level/PlayedLevel.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(LevelNumber)

void LevelNumber::Start() {
    // The text may sit on a child, over the plate the number is drawn on.
    _text = GetGameObject()->GetComponentInChildren<ef::Text>();
    // Looked up on this object alone and optional: without it the label stays put at the finish.
    _moveTween = GetComponent<UIMoveTween>();
    if (!_text)
        ef::Log::Error("LevelNumber on " + GetGameObject()->GetName() + ": no Text on the same object or under it");
    else
        _text->SetText("LEVEL " + std::to_string(PlayedLevel::Number()));
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->LevelFinish().Subscribe({this, &LevelNumber::OnLevelFinish});
}

std::string LevelNumber::Shown() const {
    const ef::Text* text = _text.Get();
    return text ? text->GetText() : std::string();
}

void LevelNumber::OnDestroy() {
    if (LevelController* level = _level.Get()) level->LevelFinish().Unsubscribe({this, &LevelNumber::OnLevelFinish});
}

void LevelNumber::OnLevelFinish() {
    if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

}  // namespace game
