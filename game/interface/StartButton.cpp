#include "game/interface/StartButton.h"

#include "game/game_controller/LevelController.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(StartButton)

void StartButton::Start() {
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->GameViewShown().Subscribe({this, &StartButton::OnGameViewShown});
}

void StartButton::OnDestroy() {
    if (LevelController* level = _level.Get())
        level->GameViewShown().Unsubscribe({this, &StartButton::OnGameViewShown});
}

void StartButton::ShowGameView() {
    if (LevelController* level = LevelController::Instance()) level->StartGameView();
}

// Both the press and the click raise the game view, so a tap raises it twice while the
// button is still there; the menu's listeners are written to take that.
void StartButton::OnPointerDown(ef::PointerEventData&) { ShowGameView(); }

void StartButton::OnPointerClick(ef::PointerEventData&) { ShowGameView(); }

void StartButton::OnGameViewShown() {
    if (UIMoveTween* tween = _myTween.Get()) tween->Hide();
}

}  // namespace game
