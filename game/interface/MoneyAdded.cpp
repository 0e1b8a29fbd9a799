/*
 * Rebind makes a label visible and opaque, Set places it and starts its tweens, and the end of the
 * flight hands it back through BackToPool. The move and the two colour fades share one duration,
 * so the label has faded by the time it returns.
 */
#include "game/interface/MoneyAdded.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/IPool.h"
#include "game/framework/TrashCollector.h"

namespace game {

EF_REGISTER_COMPONENT(MoneyAdded)

namespace {
// White like the colour Rebind sets, so just the alpha changes during the fade.
constexpr ef::Color kFaded{1, 1, 1, 0};
}  // namespace

void MoneyAdded::Set(ef::Transform* parent, int count) {
    ef::Text* text = _text.Get();
    ef::Image* icon = _icon.Get();
    if (text) text->SetText("+" + std::to_string(count));
    ef::Transform* t = GetTransform();
    t->SetParent(parent, false);
    t->SetLocalScale(ef::Vector3(1));
    t->SetLocalPosition(ef::Vector3(0));
    const float d = _duration.Value();
    const float x = _xBias.Value();
    const float y = _yBias.Value();
    KillTweens();
    ef::Tween flight = ef::Tweens::LocalMove(t, {x, y, 0}, d);
    if (_customEease) flight.SetEase([curve = _curvedEase](float u) { return curve.Evaluate(u); });
    else flight.SetEase(_ease);
    // Labels go back to the pool once they have faded, so a long level reuses a few.
    flight.OnComplete([this] { BackToPool(); });
    if (text) ef::Tweens::Color(text, kFaded, d);
    if (icon) ef::Tweens::Color(icon, kFaded, d);
}

void MoneyAdded::KillTweens() {
    ef::Tweens::Kill(GetTransform());
    if (ef::Text* text = _text.Get()) ef::Tweens::Kill(text);
    if (ef::Image* icon = _icon.Get()) ef::Tweens::Kill(icon);
}

void MoneyAdded::BackToPool() {
    // Stops the fades along with the flight: one still running could dim the label again after
    // Rebind has made it opaque.
    KillTweens();
    GetGameObject()->SetActive(false);
    if (ef::Transform* trash = TrashCollector::Node()) GetTransform()->SetParent(trash, false);
    if (_pool) _pool->AddElement(this);
}

void MoneyAdded::Rebind() {
    GetGameObject()->SetActive(true);
    if (ef::Text* text = _text.Get()) text->SetColor(ef::Color::White());
    if (ef::Image* icon = _icon.Get()) icon->SetColor(ef::Color::White());
}

// The flight's completion callback captures this, so it must not outlive the component.
void MoneyAdded::OnDestroy() { KillTweens(); }

}  // namespace game
