#include "game/interface/SoundButton.h"

#include "game/game_controller/GameSettingsScriptable.h"
// The base reflects its slide, which needs the complete type.
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(SoundButton)

SoundButton::SoundButton() {
    _vibrate = "sound";
    _noVibrate = "sound_off";
}

bool& SoundButton::Switch(GameSettingsScriptable& settings) const { return settings.Sound; }

}  // namespace game
