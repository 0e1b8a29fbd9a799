/*
 * Makes sure a progress record exists once a level scene wakes. If there is none, Awake registers
 * this component as the instance, initialises the settings and then creates the record; if there
 * is one, it returns at once and leaves the instance untouched.
 */
#include "game/game_controller/ProgressSimulator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/ProgressObserver.h"

namespace game {

EF_REGISTER_COMPONENT(ProgressSimulator)

namespace {
ef::Ref<ProgressSimulator>& ProgressSimulatorRef() {
    static ef::Ref<ProgressSimulator> instance;
    return instance;
}
}  // namespace

ProgressSimulator* ProgressSimulator::Instance() { return ProgressSimulatorRef().Get(); }

void ProgressSimulator::SetGameSettings(game::GameSettings* settings) { _gameSettings = ef::Ref<game::GameSettings>(settings); }

void ProgressSimulator::Awake() {
    if (ProgressObserver::Instance()) return;
    ProgressSimulatorRef() = ef::Ref<ProgressSimulator>(this);
    // Without settings an error is logged and the record is still created.
    if (_gameSettings) _gameSettings->Init();
    else ef::Log::Error("ProgressSimulator on '" + GetGameObject()->GetName() + "': no GameSettings (_gameSettings)");
    ProgressObserver::CreateProgressObserver();
}

}  // namespace game
