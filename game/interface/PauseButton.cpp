/*
 * Start and the level handlers run the ClickedButton part first and then move the button through
 * the UIMoveTween; the pause handlers only move it. Without that tween the button still binds
 * GameEvent::Pause and stays where it is.
 */
#include "game/interface/PauseButton.h"

#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(PauseButton)

void PauseButton::Start() {
    ClickedButton::Start();
    _moveTween = GetComponent<UIMoveTween>();
    BindEvent(GameEvent::Pause);
    if (UIMoveTween* tween = _moveTween.Get()) tween->Show();
}

void PauseButton::OnLevelStart() {
    ClickedButton::OnLevelStart();
    if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

void PauseButton::OnLevelFinish() {
    ClickedButton::OnLevelFinish();
    if (UIMoveTween* tween = _moveTween.Get()) tween->Show();
}

void PauseButton::OnPauseOn() {
    if (UIMoveTween* tween = _moveTween.Get()) tween->Show();
}

void PauseButton::OnPauseOff() {
    if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

}  // namespace game
