#pragma once
// The claim's coin spray: coins leave `_from` through a ring of `_elementsCount` points
// `_radius` around it and fly on to `_to` at the wallet; when the fastest lands the
// wallet counts up. The G key sprays again (development key).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/framework/MinMaxFloatValue.h"

namespace game {

class UIExplosiveElement;
class Wallet;

class UIExplosion : public ef::Behaviour {
    EF_COMPONENT(UIExplosion, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<UIExplosion>& t);

    void Update() override;
    void Explose();
    void UpdateWallet();
    /// The slowest flight a coin can draw.
    float MaxDuration() const { return _duration.Max; }

    /// The ring point of coin `i` of `count` around `from` (angle 0 to the right).
    static ef::Vector3 ExplodePoint(ef::Vector3 from, int i, int count, float radius);

private:
    ef::Ref<Wallet> _wallet;
    ef::Ref<UIExplosiveElement> _elementTemplate;
    ef::Ref<ef::Transform> _from;
    ef::Ref<ef::Transform> _to;
    MinMaxFloatValue _duration{0.8f, 1.2f};  ///< seconds of one coin's flight
    ef::Ease _ease = ef::Ease::InOutSine;
    int _elementsCount = 12;
    float _radius = 220;  ///< canvas world units (screen pixels)
};

}  // namespace game
