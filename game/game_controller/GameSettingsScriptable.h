#pragma once
// The game's fixed settings (a settings asset, settings/GameSettings.json): haptics and
// the two catalogues. `Vibrate` and `Sound` are also the live switches during play: the
// menu's two switch buttons flip them and the progress record keeps them between runs.
#include "engine/core/FieldCodec.h"
#include "game/game_controller/FinishReward.h"
#include "game/game_controller/SettingsAsset.h"
#include "game/game_controller/Skins.h"

namespace game {

struct GameSettingsScriptable {
    float VibrateDelay = 0.2f;  ///< seconds of game time between two haptic pulses, at least
    bool Vibrate = true;        ///< haptics on
    bool Sound = true;          ///< sound effects on
    SettingsAsset<game::Skins> Skins;
    SettingsAsset<game::FinishReward> FinishReward;

    static void Reflect(ef::ValueBuilder<GameSettingsScriptable>& b) {
        b.Field("VibrateDelay", &GameSettingsScriptable::VibrateDelay)
            .Field("Vibrate", &GameSettingsScriptable::Vibrate)
            .Field("Sound", &GameSettingsScriptable::Sound)
            .Field("Skins", &GameSettingsScriptable::Skins)
            .Field("FinishReward", &GameSettingsScriptable::FinishReward);
    }
};

}  // namespace game
