/*
 * Looks up a pool by effect kind, takes an element from it and sets that element following a world
 * point. Awake publishes the component that callers reach through Instance, and OnDestroy
 * withdraws it.
 */
#include "game/interface/UIEffectsCreator.h"

#include "game/interface/UIEffect.h"

namespace game {

EF_REGISTER_COMPONENT(UIEffectsCreator)

namespace {
UIEffectsCreator* g_uiEffectsCreator = nullptr;
}

void UIEffectsCreator::Reflect(ef::TypeBuilder<UIEffectsCreator>& t) {
    t.Field("_effectPoolPeirs", &UIEffectsCreator::_effectPoolPeirs);
}

UIEffectsCreator* UIEffectsCreator::Instance() { return g_uiEffectsCreator; }

void UIEffectsCreator::Awake() { g_uiEffectsCreator = this; }

void UIEffectsCreator::OnDestroy() {
    if (g_uiEffectsCreator == this) g_uiEffectsCreator = nullptr;
}

UIEffect* UIEffectsCreator::CreateEffect(UIEffectType type, const ef::Vector3& worldPoint) {
    if (!_effectPoolPeirs.ContainsKey(type)) return nullptr;
    Pool* pool = _effectPoolPeirs[type].Get();
    if (!pool) return nullptr;
    // The cast yields null both for a null element and for one of another type, so Set runs only
    // on a real UIEffect.
    auto* effect = dynamic_cast<UIEffect*>(pool->GetElement());
    if (!effect) return nullptr;
    effect->Set(worldPoint);
    return effect;
}

}  // namespace game
