#pragma once
// Short haptic pulses for grabs, hits and pick-ups, honouring the player's vibration
// switch and a minimum interval between pulses (the settings' VibrateDelay). Pulses
// asked for inside the interval are dropped, not queued. A scene singleton.
#include "engine/core/Behaviour.h"
#include "engine/platform/Haptics.h"

namespace game {

class VibrateController : public ef::Behaviour {
    EF_COMPONENT(VibrateController, ef::Behaviour)
public:
    static VibrateController* Instance();

    void Awake() override;

    /// The selection preset (grabs, throws, hits, impacts, pick-ups, obstacles).
    void VibrateSelection() { Vibrate(ef::HapticPreset::Selection); }
    /// The light-impact preset.
    void VibrateLight() { Vibrate(ef::HapticPreset::LightImpact); }

    /// Game time before which no pulse plays.
    double TimeNextVibrate() const { return _timeNextVibrate; }

    static void Reflect(ef::TypeBuilder<VibrateController>& t) {
        t.Method("VibrateSelection", &VibrateController::VibrateSelection)
            .Method("VibrateLight", &VibrateController::VibrateLight);
    }

private:
    void Vibrate(ef::HapticPreset preset);

    double _timeNextVibrate = 0;  ///< scaled seconds since the app started
};

}  // namespace game
