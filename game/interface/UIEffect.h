#pragma once
// A comic hit drawn on the canvas over a point of the world: a burst with a word on it
// ("POW", "BAM", ...) that pulses and stays glued on screen to its point while the
// camera moves, for `_effectDuration` seconds, and is then destroyed (its pool makes new
// ones on demand). The words are the effect's animations: one is picked at random.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "game/framework/IPoolElement.h"

namespace ef {
class Text;
}

namespace game {

class UIEffect : public ef::Behaviour, public IPoolElement {
    EF_COMPONENT(UIEffect, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<UIEffect>& t);

    static constexpr float PulseScale = 1.25f;
    static constexpr float PulseDuration = 0.12f;

    /// Starts following `worldPoint` on screen.
    void Set(const ef::Vector3& worldPoint);
    /// The animation shown now (empty until one is picked).
    const std::string& Animation() const { return _animation; }

    void Rebind() override;
    void BackToPool() override;
    void SetPool(IPool* pool) override { _pool = pool; }

    void OnDestroy() override;

    float _effectDuration = 0.6f;  ///< seconds on screen
    bool _randomizeAnimations = true;
    std::vector<std::string> _randomAnimations;
    ef::Ref<ef::Text> _text;  ///< shows the animation's word

private:
    ef::Routine FreezeEffect(ef::Vector3 startPoint);
    void PlayAnimation(const std::string& name);

    std::string _animation;
    IPool* _pool = nullptr;
};

}  // namespace game
