#pragma once
// A pooled hit effect that looks a little different each time: every release draws its
// particles' material from `_materials`.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/SimpleEffect.h"

namespace ef {
class Material;
class Renderer;
}  // namespace ef

namespace game {

class HitEffect : public SimpleEffect {
    EF_COMPONENT(HitEffect, SimpleEffect)
public:
    static void Reflect(ef::TypeBuilder<HitEffect>& t);

    void Rebind() override;

    std::vector<std::shared_ptr<ef::Material>> _materials;
    ef::Ref<ef::Renderer> _particleSystemRenderer;
};

}  // namespace game
