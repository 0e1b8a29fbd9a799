#pragma once
// A clickable element: it runs its click listeners when the pointer goes down and up on
// it, while interactable (its own flag and every canvas group above it). Its target
// graphic (the Image on the same object unless set) takes a tint: normal, pressed or
// disabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace ef {

class Graphic;

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    EF_COMPONENT(Button, Behaviour)
public:
    static void Reflect(TypeBuilder<Button>& t);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Listeners run on each click, in the order added.
    UiEvent<>& OnClick() { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    /// Interactable and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    void SetColors(const Color& normal, const Color& pressed, const Color& disabled);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void UpdateTint();

    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> _onClick;
    bool _pressed = false;
};

}  // namespace ef
