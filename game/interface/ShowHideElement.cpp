/*
 * Keeps a shown flag in step with either animator triggers or a plain scale change. Awake sets the
 * starting state; after that, Show and Hide enable the animator on every call, but go on to send a
 * trigger only when the flag says the state differs.
 */
#include "game/interface/ShowHideElement.h"

#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(ShowHideElement)

void ShowHideElement::Awake() {
    InterfaceElement::Awake();
    if (_hideOnAwake) {
        GetTransform()->SetLocalScale(ef::Vector3(0));
        _isShown = false;
    } else {
        _isShown = true;
    }
}

ef::Animator* ShowHideElement::FindAnimator() const {
    if (ef::Animator* animator = GetAnimator()) return animator;
    return GetComponent<ef::Animator>();
}

void ShowHideElement::Show() {
    ef::Animator* animator = FindAnimator();
    if (animator) animator->SetEnabled(true);
    GetTransform()->SetLocalScale(ef::Vector3(1));
    if (_isShown) return;
    StopAllCoroutines();
    // A switch-off still waiting from DeactiveAnimator would otherwise disable the animator in the
    // middle of the transition triggered below.
    CancelInvoke("DeactivateDelay");
    if (animator) animator->SetTrigger("Show");
    _isShown = true;
}

void ShowHideElement::Hide() {
    ef::Animator* animator = FindAnimator();
    if (animator) animator->SetEnabled(true);
    if (!_isShown) return;
    StopAllCoroutines();
    CancelInvoke("DeactivateDelay");
    if (animator) animator->SetTrigger("Hide");
    else GetTransform()->SetLocalScale(ef::Vector3(0));
    _isShown = false;
}

void ShowHideElement::DeactiveAnimator() {
    StopAllCoroutines();
    Invoke("DeactivateDelay", 1.0f);
}

void ShowHideElement::DeactivateDelay() {
    if (ef::Animator* animator = FindAnimator()) animator->SetEnabled(false);
}

}  // namespace game
