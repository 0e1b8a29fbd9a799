/*
 * The first click latches the button and schedules NextLevel, so repeated taps cannot queue a
 * second load.
 */
#include "game/interface/ClaimButton.h"

#include "game/game_controller/LevelController.h"
#include "game/interface/UIExplosion.h"

namespace game {

EF_REGISTER_COMPONENT(ClaimButton)

void ClaimButton::Start() {
    ClickedButton::Start();
    Bind([this] { Click(); });
}

void ClaimButton::Click() {
    if (_isClicked) return;
    UIExplosion* explosion = _uIExplosion.Get();
    // If the longest coin flight is 2 s, the default delay gives 2.5 s; without an explosion it is
    // 0.5 s.
    Invoke("NextLevel", _nextLevelClickDelay + (explosion ? explosion->MaxDuration() : 0.0f));
    if (explosion) explosion->Explose();
    _isClicked = true;
}

void ClaimButton::NextLevel() {
    if (LevelController* level = LevelController::Instance()) level->NextLevel();
}

}  // namespace game
