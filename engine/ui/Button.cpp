/*
 * Turns pointer events into a click callback and tints a graphic to show the button's state. The
 * handlers keep _pressed up to date, and UpdateTint combines it with IsInteractable to choose a
 * colour. The tint is also refreshed every LateUpdate, since a canvas group further up can change
 * without notifying the button.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace ef {

EF_REGISTER_COMPONENT(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("_targetGraphic", &Button::_targetGraphic)
        .Field("_interactable", &Button::_interactable)
        .Field("_normalColor", &Button::_normalColor)
        .Field("_pressedColor", &Button::_pressedColor)
        .Field("_disabledColor", &Button::_disabledColor);
}

void Button::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
    UpdateTint();
}

void Button::OnDisable() {
    // Otherwise a button disabled in mid-press could still look pressed when enabled again.
    _pressed = false;
    UpdateTint();
}

void Button::LateUpdate() { UpdateTint(); }

bool Button::IsInteractable() const {
    if (!_interactable) return false;
    // Walks from the button's own object to the root, skipping disabled groups. A group's own
    // setting is tested before its ignore flag: an interactable group that ignores its parents
    // gives true even beneath a blocked one.
    for (Transform* t = GetTransform(); t; t = t->GetParent()) {
        if (auto* g = t->GetGameObject()->GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
            if (!g->Interactable()) return false;
            if (g->IgnoreParentGroups()) break;
        }
    }
    return true;
}

void Button::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
    _normalColor = normal;
    _pressedColor = pressed;
    _disabledColor = disabled;
    UpdateTint();
}

void Button::UpdateTint() {
    Graphic* g = _targetGraphic.Get();
    if (!g) return;
    // The disabled colour wins over the pressed one.
    g->SetTint(!IsInteractable() ? _disabledColor : _pressed ? _pressedColor : _normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    UpdateTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // No interactable check here, so a press is released even if the button was blocked meanwhile.
    _pressed = false;
    UpdateTint();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    // Checked again because the state may have changed since the press. A refused click leaves the
    // event unused.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    eventData.used = true;
    _onClick.Invoke();
}

}  // namespace ef
