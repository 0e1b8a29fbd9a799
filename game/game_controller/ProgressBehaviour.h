#pragma once
// The progress owner of the start-up scene. At creation it makes the progress record
// (reading the save or making a fresh one) and puts the saved vibration switch into
// the settings; before its first frame it hands the level to continue from to the
// LevelManager; when the app closes it saves. Survives scene loads.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/game_controller/GameSettingsScriptable.h"
#include "game/game_controller/SettingsAsset.h"

namespace game {

class GameSettings;

class ProgressBehaviour : public ef::Behaviour {
    EF_COMPONENT(ProgressBehaviour, ef::Behaviour)
public:
    static ProgressBehaviour* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int StartMoneyCount = 0;                             ///< money of a fresh record
    SettingsAsset<GameSettingsScriptable> GameSettings;  ///< the settings asset of the start-up scene

    void SetGameSettings(game::GameSettings* settings);

    static void Reflect(ef::TypeBuilder<ProgressBehaviour>& t) {
        t.Field("_gameSettings", &ProgressBehaviour::_gameSettings)
            .Field("StartMoneyCount", &ProgressBehaviour::StartMoneyCount)
            .Field("GameSettings", &ProgressBehaviour::GameSettings);
    }

private:
    ef::Ref<game::GameSettings> _gameSettings;  ///< the start-up scene's GameSettings
};

}  // namespace game
