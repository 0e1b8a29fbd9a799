#pragma once
// The menu's vibration switch: its picture shows whether haptics are on; a click (bound
// to SetVibration in the scene) flips the switch and keeps it in the save. It slides
// away when play begins and is offered again on the pause screen. The sound switch
// (SoundButton) is the same button over another setting.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/IPausebale.h"

namespace game {

struct GameSettingsScriptable;
class LevelController;
class UIMoveTween;

class VibrateButton : public ef::Behaviour, public IPausebale {
    EF_COMPONENT(VibrateButton, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<VibrateButton>& t) {
        t.Field("_vibrateImage", &VibrateButton::_vibrateImage)
            .Field("_animator", &VibrateButton::_animator)
            .Field("_vibrate", &VibrateButton::_vibrate)
            .Field("_noVibrate", &VibrateButton::_noVibrate)
            .Field("_uIMoveTween", &VibrateButton::_uIMoveTween)
            .Method("SetVibration", &VibrateButton::SetVibration);
    }

    void Start() override;
    void OnDestroy() override;
    void OnGameViewShown();

    void Init(IPausebleCore* core) override { _pausebleCore = core; }
    void OnPauseOn() override;
    void OnPauseOff() override;

    /// Plays "Vibrate"; with settings in force flips their Vibrate, keeps it in the
    /// progress record and its file, and shows the new state.
    void SetVibration();

protected:
    /// The setting this button switches.
    virtual bool& Switch(GameSettingsScriptable& settings) const;

    std::string _vibrate = "vibration";        ///< atlas sprite while the setting is on
    std::string _noVibrate = "vibration_off";  ///< and while it is off

private:
    void UpdateState();
    void Unsubscribe();

    ef::Ref<ef::Image> _vibrateImage;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<UIMoveTween> _uIMoveTween;
    IPausebleCore* _pausebleCore = nullptr;
    ef::Ref<LevelController> _level;
};

}  // namespace game
