#pragma once
// Hands out world effects by kind and puts them where they are wanted.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "game/framework/EffectType.h"

namespace game {

class SimpleEffect;

class EffectsManager : public ef::Behaviour {
    EF_COMPONENT(EffectsManager, ef::Behaviour)
public:
    /// An effect of that kind, out of its pool and playing; null when there is none.
    virtual SimpleEffect* GetEffect(EffectType effectType) = 0;
    /// GetEffect, then the effect's world position and rotation.
    SimpleEffect* CreateEffect(EffectType effectType, const ef::Vector3& position, const ef::Quaternion& rotation);

protected:
    EffectsManager() = default;
};

}  // namespace game
