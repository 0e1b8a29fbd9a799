/*
 * Turns pointer events into a button that sinks, swaps its sprite and runs an action list. A press
 * sets `_pressed`, moves the button and remembers its sprite; the release uses that state to put
 * both back. The click is handled on its own and does not look at `_pressed`.
 */
#include "game/interface/CustomButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/SoundCues.h"

namespace game {

EF_REGISTER_COMPONENT(CustomButton)

void CustomButton::Reflect(ef::TypeBuilder<CustomButton>& t) {
    t.Field("_clickedSprite", &CustomButton::_clickedSprite)
        .Field("_ignorPress", &CustomButton::_ignorPress)
        .Field("_pressingDepth", &CustomButton::_pressingDepth)
        .Field("_actions", &CustomButton::_actions)
        .Field("_text", &CustomButton::_text);
}

void CustomButton::Awake() {
    _selfRTransform = GetComponent<ef::RectTransform>();
    _buttonImage = GetComponent<ef::Image>();
}

// With the default depth of 4, a press calls Sink(-4): the button moves by -4 and each live
// ignored node by +4, which cancels out for a child with the same axes and scale. The release
// calls Sink(4).
void CustomButton::Sink(float depth) {
    GetTransform()->Translate({0, depth, 0});
    for (const auto& node : _ignorPress)
        if (ef::Transform* t = node.Get()) t->Translate({0, -depth, 0});
}

void CustomButton::OnPointerDown(ef::PointerEventData&) {
    if (_ignorePress) return;
    _pressed = true;
    Sink(-_pressingDepth);
    ef::Image* image = _buttonImage.Get();
    if (_clickedSprite.empty() || !image) return;
    // Read at press time rather than in Awake, so a sprite set since then is the one the release
    // restores.
    _defaultSprite = image->SpriteName();
    image->SetSprite(_clickedSprite);
}

void CustomButton::OnPointerUp(ef::PointerEventData&) {
    // A press that began while presses were ignored has nothing to undo.
    if (_ignorePress || !_pressed) return;
    _pressed = false;
    Sink(_pressingDepth);
    ef::Image* image = _buttonImage.Get();
    if (!_clickedSprite.empty() && image) image->SetSprite(_defaultSprite);
}

void CustomButton::OnPointerClick(ef::PointerEventData&) {
    if (_ignorePress) return;
    SoundCues::Raise(SoundCue::Button);
    if (_actions) _actions->Invoke(Owner());
}

void CustomButton::SetButton(std::shared_ptr<ActionList> actions, const std::string& text) {
    _actions = std::move(actions);
    SetButton(text);
}

void CustomButton::SetButton(const std::string& text) {
    // Empty means "keep the label", which lets the other overload change only the actions.
    if (text.empty()) return;
    if (ef::Text* label = _text.Get()) label->SetText(text);
}

std::string CustomButton::Owner() const { return "CustomButton on " + GetGameObject()->GetName(); }

}  // namespace game
