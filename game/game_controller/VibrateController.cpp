/*
 * Plays a haptic pulse if the settings allow it and the delay after the previous pulse has passed.
 */
#include "game/game_controller/VibrateController.h"

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "game/game_controller/GameSettings.h"

namespace game {

EF_REGISTER_COMPONENT(VibrateController)

namespace {
ef::Ref<VibrateController>& VibrateControllerRef() {
    static ef::Ref<VibrateController> instance;
    return instance;
}
}  // namespace

VibrateController* VibrateController::Instance() { return VibrateControllerRef().Get(); }

void VibrateController::Awake() { VibrateControllerRef() = ef::Ref<VibrateController>(this); }

void VibrateController::Vibrate(ef::HapticPreset preset) {
    GameSettingsScriptable* settings = GameSettings::Settings();
    const double now = ef::Time::TimeSinceStart();
    // Missing settings count as vibration off. After a pulse at 10.0 with a delay of 0.5, a
    // request at 10.4 is dropped and one at 10.5 plays; a dropped request does not extend the
    // wait.
    if (!settings || !settings->Vibrate || now < _timeNextVibrate) return;
    ef::Haptics::Play(preset);
    _timeNextVibrate = now + settings->VibrateDelay;
}

}  // namespace game
