#pragma once
// Hands out the interface's comic effects by kind, each from its pool, and glues them on
// screen over a point of the world. A scene singleton; the octopus's slap, guards' bones
// and props hitting guards show their hits through it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/framework/Pool.h"
#include "game/framework/SerializableDictionary.h"
#include "game/interface/UIEffectType.h"
#include "game/octopus/IUIEffectsCreator.h"

namespace game {

class UIEffect;

class UIEffectsCreator : public ef::Behaviour, public IUIEffectsCreator {
    EF_COMPONENT(UIEffectsCreator, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<UIEffectsCreator>& t);
    /// Set at creation; null while the scene has none.
    static UIEffectsCreator* Instance();

    /// An effect of that kind following `worldPoint`; null when the kind has no pool or
    /// its pool holds something else.
    UIEffect* CreateEffect(UIEffectType type, const ef::Vector3& worldPoint);
    void CreateHitEffect(ef::Vector3 worldPoint) override { CreateEffect(UIEffectType::HitEffect, worldPoint); }

    void Awake() override;
    void OnDestroy() override;

    SerializableDictionary<UIEffectType, ef::Ref<Pool>> _effectPoolPeirs;
};

}  // namespace game
