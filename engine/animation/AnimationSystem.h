#pragma once
// Steps every enabled Animator once per frame in the engine's animation phase.
#include <vector>

#include "engine/core/EngineSystem.h"

namespace ef {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    /// The current engine's system, created on first use.
    static AnimationSystem& Get();
    void Animate() override;
    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Animator*> _animators;
};

}  // namespace ef
