#pragma once
// Steps every enabled Animator once per frame in the engine's animation phase.
#include <cstdint>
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
    std::vector<Animator*> _walking;  ///< the frame's copy of _animators, storage kept
    std::uint64_t _changes = 0;       ///< bumped by Add and Remove
};

}  // namespace ef
