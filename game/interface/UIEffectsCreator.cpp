#include "game/interface/UIEffectsCreator.h"

#include "game/interface/UIEffect.h"

namespace game {

EF_REGISTER_COMPONENT(UIEffectsCreator)

namespace {
UIEffectsCreator* g_instance = nullptr;
}

void UIEffectsCreator::Reflect(ef::TypeBuilder<UIEffectsCreator>& t) {
    t.Field("_effectPoolPeirs", &UIEffectsCreator::_effectPoolPeirs);
}

UIEffectsCreator* UIEffectsCreator::Instance() { return g_instance; }

void UIEffectsCreator::Awake() { g_instance = this; }

void UIEffectsCreator::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

UIEffect* UIEffectsCreator::CreateEffect(UIEffectType type, const ef::Vector3& worldPoint) {
    if (!_effectPoolPeirs.ContainsKey(type)) return nullptr;
    Pool* pool = _effectPoolPeirs[type].Get();
    if (!pool) return nullptr;
    auto* effect = dynamic_cast<UIEffect*>(pool->GetElement());
    if (!effect) return nullptr;
    effect->Set(worldPoint);
    return effect;
}

}  // namespace game
