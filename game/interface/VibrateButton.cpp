/*
 * A click flips one boolean in the shared settings through the reference that Switch returns,
 * stores it through the progress record and redraws the icon. Start draws the icon from the
 * current setting and subscribes to the level's game-view event. That event is handled once: its
 * handler unsubscribes before hiding the button, and from then on the pause callbacks slide it in
 * and out.
 */
#include "game/interface/VibrateButton.h"

#include "engine/ui/Image.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(VibrateButton)

void VibrateButton::Start() {
    UpdateState();
    _level = LevelController::Instance();
    if (LevelController* level = _level.Get()) level->GameViewShown().Subscribe({this, &VibrateButton::OnGameViewShown});
}

void VibrateButton::Unsubscribe() {
    // The controller remembered in Start is the one to unsubscribe from. The Reset below turns the
    // later call from OnDestroy into a no-op.
    if (LevelController* level = _level.Get())
        level->GameViewShown().Unsubscribe({this, &VibrateButton::OnGameViewShown});
    _level.Reset();
}

void VibrateButton::OnDestroy() { Unsubscribe(); }

void VibrateButton::OnGameViewShown() {
    Unsubscribe();
    if (UIMoveTween* tween = _uIMoveTween.Get()) tween->Hide();
}

void VibrateButton::OnPauseOn() {
    if (UIMoveTween* tween = _uIMoveTween.Get()) tween->Show();
}

void VibrateButton::OnPauseOff() {
    if (UIMoveTween* tween = _uIMoveTween.Get()) tween->Hide();
}

void VibrateButton::UpdateState() {
    GameSettingsScriptable* settings = GameSettings::Settings();
    ef::Image* image = _vibrateImage.Get();
    if (!settings || !image) return;
    image->SetSprite(Switch(*settings) ? _vibrate : _noVibrate);
}

// Returned by reference so that SetVibration can write through it; an override naming another bool
// reuses the icon and click code unchanged.
bool& VibrateButton::Switch(GameSettingsScriptable& settings) const { return settings.Vibrate; }

void VibrateButton::SetVibration() {
    if (ef::Animator* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger("Vibrate");
    }
    GameSettingsScriptable* settings = GameSettings::Settings();
    if (!settings) return;
    bool& on = Switch(*settings);
    on = !on;
    if (ProgressObserver* progress = ProgressObserver::Instance()) {
        progress->SaveSettings();
        // The switch is the player's choice: it goes to the file now, not at the next
        // save that happens to come, so quitting right after keeps it.
        ProgressObserver::Save();
    }
    // Runs without a progress record too: the switch then changes in memory and on screen, but is
    // not saved.
    UpdateState();
}

}  // namespace game
