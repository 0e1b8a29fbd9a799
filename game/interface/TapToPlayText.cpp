/*
 * Scales a menu label up and down from Start until the level announces its play view, then drops
 * the subscription and deactivates the object.
 */
#include "game/interface/TapToPlayText.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweening.h"
#include "game/game_controller/LevelController.h"

namespace game {

EF_REGISTER_COMPONENT(TapToPlayText)

void TapToPlayText::Start() {
    _pulse = ef::Tweens::Scale(GetTransform(), _secondScale, _duration).SetLoops(-1, ef::LoopType::Yoyo);
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->GameViewShown().Subscribe({this, &TapToPlayText::OnGameViewShown});
}

void TapToPlayText::Unsubscribe() {
    if (LevelController* level = _level.Get())
        level->GameViewShown().Unsubscribe({this, &TapToPlayText::OnGameViewShown});
    // Emptied so that a second call does nothing: OnGameViewShown unsubscribes first, and
    // OnDestroy runs this again later.
    _level.Reset();
}

void TapToPlayText::OnDestroy() {
    Unsubscribe();
    _pulse.Kill();
}

void TapToPlayText::OnGameViewShown() {
    Unsubscribe();
    GetGameObject()->SetActive(false);
}

}  // namespace game
