#pragma once
// A pooled effect whose particles loop: going back, it first stops emitting and lets the
// living particles die out where they are for `_deactivateDelay` seconds.
#include "engine/routine/Routine.h"
#include "game/framework/SimpleEffect.h"

namespace game {

class LoopEffect : public SimpleEffect {
    EF_COMPONENT(LoopEffect, SimpleEffect)
public:
    static void Reflect(ef::TypeBuilder<LoopEffect>& t);

    void BackToPool() override;

    float _deactivateDelay = 0.5f;  ///< seconds between the end of emission and the return

private:
    ef::Routine FadeOut();
};

}  // namespace game
