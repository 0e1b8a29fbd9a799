/*
 * Moves the label between three points worked out once at the start: one side, the middle and the
 * opposite side. Showing and hiding each replace the running slide with a new one, and the shown
 * flag flips when a slide begins, not when it ends. Showing relies on those points, so it belongs
 * after Start.
 */
#include "game/interface/LabelTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/game_controller/LevelController.h"
#include "game/octopus/AdaptiveScreen.h"

namespace game {

EF_REGISTER_COMPONENT(LabelTutorial)

namespace {
LabelTutorial* g_labelTutorial = nullptr;
}

void LabelTutorial::Reflect(ef::TypeBuilder<LabelTutorial>& t) {
    t.Field("_text", &LabelTutorial::_text)
        .Field("_xBias", &LabelTutorial::_xBias)
        .Field("_duration", &LabelTutorial::_duration)
        .Method("Hide", &LabelTutorial::Hide);
}

LabelTutorial* LabelTutorial::Instance() { return g_labelTutorial; }

void LabelTutorial::Awake() { g_labelTutorial = this; }

// Pixels per canvas unit, needed because the slide uses world positions while `_xBias` is in
// canvas units. Tries the adaptive screen's canvas, then the label's own, and falls back to 1.
float LabelTutorial::CanvasScale() const {
    if (AdaptiveScreen* screen = AdaptiveScreen::Instance())
        if (ef::Canvas* canvas = screen->GetCanvas()) return canvas->ScaleFactor();
    if (auto* rect = GetComponent<ef::RectTransform>())
        if (ef::Canvas* canvas = rect->GetCanvas()) return canvas->ScaleFactor();
    return 1;
}

void LabelTutorial::Start() {
    _centerPoint = GetTransform()->GetPosition();
    ef::Vector3 bias(_xBias * CanvasScale(), 0, 0);
    // With `_xBias` 1200 and a scale of 0.5 the side points lie 600 to the right and 600 to the
    // left of the middle, so a tip enters from the right and leaves to the left.
    _startPoint = _centerPoint + bias;
    _endPoint = _centerPoint - bias;
    GetTransform()->SetPosition(_startPoint);
    _level = LevelController::Instance();
    if (_level) _level->LevelFinish().Subscribe({this, &LabelTutorial::OnLevelFinish});
}

void LabelTutorial::OnDestroy() {
    if (_level) _level->LevelFinish().Unsubscribe({this, &LabelTutorial::OnLevelFinish});
    // Cleared only while it still points here, so a label that registered later keeps its place.
    if (g_labelTutorial == this) g_labelTutorial = nullptr;
}

void LabelTutorial::Set(const std::string& text, float delay) {
    _isShown = true;
    if (_text) _text->SetText(text);
    // Without this an unfinished slide would go on pulling the label towards its old target.
    ef::Tween::Kill(GetTransform());
    GetTransform()->SetPosition(_startPoint);
    ef::Tweens::Move(GetTransform(), _centerPoint, _duration);
    if (delay > 0) Invoke("Hide", delay);
}

void LabelTutorial::Hide() {
    _isShown = false;
    ef::Tween::Kill(GetTransform());
    ef::Tweens::Move(GetTransform(), _endPoint, _duration);
    // Raised after the flag is cleared, so a listener asking IsShown gets false although the label
    // is still sliding.
    _labelHidden.Invoke();
}

std::string LabelTutorial::Shown() const { return _isShown && _text ? _text->GetText() : std::string(); }

void LabelTutorial::OnLevelFinish() {
    if (_isShown) Invoke("Hide", 0.1f);
}

}  // namespace game
