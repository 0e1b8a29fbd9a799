/*
 * Start fetches the UIMoveTween that both event handlers use. If it is missing, the error is
 * logged once and the handlers then do nothing, so the element stays where it was placed.
 */
#include "game/interface/PlayViewElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/interface/UIMoveTween.h"

namespace game {

EF_REGISTER_COMPONENT(PlayViewElement)

void PlayViewElement::Start() {
    InterfaceElement::Start();
    _moveTween = GetComponent<UIMoveTween>();
    if (!_moveTween)
        ef::Log::Error("PlayViewElement on " + GetGameObject()->GetName() + ": no UIMoveTween on the same object");
}

void PlayViewElement::OnGameViewShown() {
    if (UIMoveTween* tween = _moveTween.Get()) tween->Show();
}

void PlayViewElement::OnLevelFinish() {
    if (UIMoveTween* tween = _moveTween.Get()) tween->Hide();
}

}  // namespace game
