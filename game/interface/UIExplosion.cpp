/*
 * Sprays copies of a coin template from one point, through a ring around it, to another point.
 * Explose, reflected by name and also run by the G key, gives each coin a ring point and a drawn
 * duration, then schedules UpdateWallet for the shortest of them. Each coin flies by itself once
 * UIExplosiveElement::Move has been called.
 */
#include "game/interface/UIExplosion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/interface/UIExplosiveElement.h"
#include "game/interface/Wallet.h"

namespace game {

EF_REGISTER_COMPONENT(UIExplosion)

void UIExplosion::Reflect(ef::TypeBuilder<UIExplosion>& t) {
    t.Field("_wallet", &UIExplosion::_wallet)
        .Field("_elementTemplate", &UIExplosion::_elementTemplate)
        .Field("_from", &UIExplosion::_from)
        .Field("_to", &UIExplosion::_to)
        .Field("_duration", &UIExplosion::_duration)
        .Field("_ease", &UIExplosion::_ease)
        .Field("_elementsCount", &UIExplosion::_elementsCount)
        .Field("_radius", &UIExplosion::_radius)
        .Method("Explose", &UIExplosion::Explose)
        .Method("UpdateWallet", &UIExplosion::UpdateWallet);
}

void UIExplosion::Update() {
    if (ef::Input::GetKeyDown("G")) Explose();
}

ef::Vector3 UIExplosion::ExplodePoint(ef::Vector3 from, int i, int count, float radius) {
    // Splits the full circle evenly: with 12 coins and a radius of 220, coin 0 sits 220 along x
    // from the centre and coin 3, a quarter turn on, 220 along y. The loop in Explose makes no
    // call when the count is zero, so the division always has a positive divisor there.
    const float theta = static_cast<float>(i) * 3.1415927f * 2 / static_cast<float>(count);
    return {from.x + std::cos(theta) * radius, from.y + std::sin(theta) * radius, from.z + 0};
}

void UIExplosion::Explose() {
    UIExplosiveElement* coinTemplate = _elementTemplate.Get();
    ef::Transform* from = _from.Get();
    ef::Transform* to = _to.Get();
    if (!coinTemplate || !from || !to) {
        ef::Log::Error("UIExplosion on " + GetGameObject()->GetName() +
                       ": _elementTemplate, _from and _to must all be set; no coins fly");
        return;
    }
    // Starts at the longest flight so that any shorter draw replaces it: draws of 1.1, 0.9 and 1.0
    // leave 0.9. With no coins it stays at the maximum, and the wallet still updates after that
    // time.
    float first = _duration.Max;
    for (int i = 0; i < _elementsCount; ++i) {
        const ef::Vector3 p = from->GetPosition();
        // Made under the spray's parent at once: a copy made outside the canvas and moved
        // in afterwards was drawn at the wrong size.
        ef::GameObject* copy =
            ef::Object::Instantiate(coinTemplate->GetGameObject(), GetTransform()->GetParent(), false);
        // Lets the template itself be kept inactive in the scene, since each copy is switched on
        // here.
        copy->SetActive(true);
        auto* coin = copy->GetComponent<UIExplosiveElement>();
        // Must come before Move, whose path begins at the coin's current position.
        coin->GetTransform()->SetPosition(p);
        const float d = _duration.Value();
        coin->SetParent(GetTransform()->GetParent());
        coin->Move(ExplodePoint(p, i, _elementsCount, _radius), to->GetPosition(), _ease, d);
        if (d < first) first = d;
    }
    // Timed for the first landing, so the wallet starts updating while slower coins are still in
    // the air.
    Invoke("UpdateWallet", first);
}

void UIExplosion::UpdateWallet() {
    if (Wallet* wallet = _wallet.Get()) wallet->UpdateValue();
}

}  // namespace game
