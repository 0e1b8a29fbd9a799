#pragma once
// An interface element shown and hidden by its animator's "Show" and "Hide" triggers.
// The triggers are sent only on a change; Show always puts the scale back to 1. An
// element without an animator shows and hides at once through its scale (1 and 0),
// which is where the animator's own show and hide states end.
#include "game/interface/InterfaceElement.h"

namespace game {

class ShowHideElement : public InterfaceElement {
    EF_COMPONENT(ShowHideElement, InterfaceElement)
public:
    static void Reflect(ef::TypeBuilder<ShowHideElement>& t) {
        t.Field("_hideOnAwake", &ShowHideElement::_hideOnAwake)
            .Method("Show", &ShowHideElement::Show)
            .Method("Hide", &ShowHideElement::Hide)
            .Method("DeactiveAnimator", &ShowHideElement::DeactiveAnimator)
            .Method("DeactivateDelay", &ShowHideElement::DeactivateDelay);
    }

    /// Starts hidden (scale 0) when it hides on awake.
    void Awake() override;

    /// Stops the element's routines, then disables the animator after 1 s of game time.
    virtual void DeactiveAnimator();
    /// Disables the animator: the element keeps its last animated pose.
    virtual void DeactivateDelay();
    virtual void Show();
    virtual void Hide();

    bool IsShown() const { return _isShown; }
    void SetHideOnAwake(bool hide) { _hideOnAwake = hide; }

protected:
    /// The animator of its own object, looked up now when Start has not run yet.
    ef::Animator* FindAnimator() const;

    bool _hideOnAwake = false;
    bool _isShown = true;
};

}  // namespace game
