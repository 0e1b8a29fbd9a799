#pragma once
// Makes a GameSettingsScriptable asset the one in force (Settings) for the whole game.
// The start-up scene's instance (_onLevelMeneger) always does, and survives scene loads;
// a level scene's instance does so only when the level runs on its own, without the
// start-up scene's LevelManager.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/game_controller/GameSettingsScriptable.h"
#include "game/game_controller/SettingsAsset.h"

namespace game {

class GameSettings : public ef::Behaviour {
    EF_COMPONENT(GameSettings, ef::Behaviour)
public:
    static GameSettings* Instance();
    /// The settings asset in force, or null before any GameSettings has taken effect.
    static GameSettingsScriptable* Settings();
    /// Makes `settings` the asset in force (tools and tests; the scenes use Init).
    static void SetSettings(std::shared_ptr<GameSettingsScriptable> settings);

    /// Runs once per instance: at creation, or earlier when a progress owner asks.
    void Init();
    void Awake() override;

    bool IsInited() const { return _inited; }
    void SetOnLevelMeneger(bool value) { _onLevelMeneger = value; }
    void SetSettingsAsset(SettingsAsset<GameSettingsScriptable> asset) { _settings = std::move(asset); }
    const SettingsAsset<GameSettingsScriptable>& SettingsAssetField() const { return _settings; }

    static void Reflect(ef::TypeBuilder<GameSettings>& t) {
        t.Field("_onLevelMeneger", &GameSettings::_onLevelMeneger).Field("_settings", &GameSettings::_settings);
    }

private:
    bool _onLevelMeneger = false;  ///< this instance belongs to the start-up scene
    SettingsAsset<GameSettingsScriptable> _settings;
    bool _inited = false;
};

}  // namespace game
