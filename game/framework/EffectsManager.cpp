/*
 * Places an effect obtained from the subclass's GetEffect, which decides where effects come from.
 */
#include "game/framework/EffectsManager.h"

#include "engine/core/Transform.h"
#include "game/framework/SimpleEffect.h"

namespace game {

EF_REGISTER_COMPONENT(EffectsManager)

SimpleEffect* EffectsManager::CreateEffect(EffectType effectType, const ef::Vector3& position,
                                           const ef::Quaternion& rotation) {
    // A null result is passed on untouched, so callers must check what CreateEffect returns.
    SimpleEffect* effect = GetEffect(effectType);
    if (!effect) return nullptr;
    ef::Transform* t = effect->GetTransform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    return effect;
}

}  // namespace game
