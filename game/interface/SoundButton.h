#pragma once
// The menu's sound switch, beside the vibration switch and working as it does: its
// picture shows whether sound is on; a click (bound to SetSound in the scene) flips the
// settings' Sound and keeps it in the save.
#include "game/interface/VibrateButton.h"

namespace game {

class SoundButton : public VibrateButton {
    EF_COMPONENT(SoundButton, VibrateButton)
public:
    static void Reflect(ef::TypeBuilder<SoundButton>& t) { t.Method("SetSound", &SoundButton::SetSound); }

    SoundButton();

    /// Flips sound on or off, keeps it in the save and shows the new state.
    void SetSound() { SetVibration(); }

protected:
    bool& Switch(GameSettingsScriptable& settings) const override;
};

}  // namespace game
