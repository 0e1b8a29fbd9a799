/*
 * Publishes a settings asset and the component that supplied it through two function-local
 * statics. Init fills both, while SetSettings replaces the asset alone and leaves Instance as it
 * was.
 */
#include "game/game_controller/GameSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/game_controller/LevelManager.h"

namespace game {

EF_REGISTER_COMPONENT(GameSettings)

namespace {
ef::Ref<GameSettings>& GameSettingsRef() {
    static ef::Ref<GameSettings> instance;
    return instance;
}
std::shared_ptr<GameSettingsScriptable>& SettingsRef() {
    static std::shared_ptr<GameSettingsScriptable> settings;
    return settings;
}
}  // namespace

GameSettings* GameSettings::Instance() { return GameSettingsRef().Get(); }
GameSettingsScriptable* GameSettings::Settings() { return SettingsRef().get(); }
void GameSettings::SetSettings(std::shared_ptr<GameSettingsScriptable> settings) { SettingsRef() = std::move(settings); }

void GameSettings::Awake() { Init(); }

void GameSettings::Init() {
    // The flag is set before the check below, so an instance that gives way to a LevelManager does
    // not take effect on a later call either.
    if (_inited) return;
    _inited = true;
    if (!_onLevelMeneger && LevelManager::Instance()) return;
    if (!_settings)
        ef::Log::Error("GameSettings on '" + GetGameObject()->GetName() +
                       "': no settings asset (_settings); haptics and the catalogues are unavailable");
    SettingsRef() = _settings.Shared();
    GameSettingsRef() = ef::Ref<GameSettings>(this);
    // Only the start-up instance outlives its scene.
    if (_onLevelMeneger) GetGameObject()->MarkDontDestroyOnLoad();
}

}  // namespace game
