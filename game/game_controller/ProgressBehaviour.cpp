#include "game/game_controller/ProgressBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/LevelManager.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

EF_REGISTER_COMPONENT(ProgressBehaviour)

namespace {
ef::Ref<ProgressBehaviour>& ProgressBehaviourRef() {
    static ef::Ref<ProgressBehaviour> instance;
    return instance;
}
}  // namespace

ProgressBehaviour* ProgressBehaviour::Instance() { return ProgressBehaviourRef().Get(); }

void ProgressBehaviour::SetGameSettings(game::GameSettings* settings) { _gameSettings = ef::Ref<game::GameSettings>(settings); }

// The record is read here and nothing saves until Start: a save copies the settings'
// vibration and sound switches into the record, so they must come from the record first.
void ProgressBehaviour::Awake() {
    ProgressBehaviourRef() = ef::Ref<ProgressBehaviour>(this);
    GetGameObject()->MarkDontDestroyOnLoad();
    if (_gameSettings) _gameSettings->Init();
    else ef::Log::Error("ProgressBehaviour on '" + GetGameObject()->GetName() + "': no GameSettings (_gameSettings)");
    ProgressObserver::CreateProgressObserver();
    if (GameSettings) {
        GameSettings->Vibrate = ProgressObserver::Instance()->Vibrate;
        GameSettings->Sound = ProgressObserver::Instance()->Sound;
    }
}

void ProgressBehaviour::Start() {
    ProgressObserver* record = ProgressObserver::Instance();
    if (!record) return;
    record->UpdateSettings();
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        ef::Log::Error("ProgressBehaviour: no LevelManager in the start-up scene; no level is loaded");
        return;
    }
    int level = levels->LevelNum() != 0 ? levels->LevelNum() : record->LastLevel;
    levels->LoadLevel(level);
    record->SaveSettings();
}

void ProgressBehaviour::OnDestroy() {
    if (Instance() != this) return;
    // A save that failed has logged why; saying "saved" as well would mislead.
    if (ProgressObserver::Save()) ef::Log::Info("Progress saved");
}

}  // namespace game
