#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace ef {

AnimationSystem& AnimationSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return *engine.CreateSystem<AnimationSystem>();
}

void AnimationSystem::Animate() {
    float dt = Time::DeltaTime();
    // Copy: an animation event may enable or disable animators.
    auto animators = _animators;
    for (Animator* a : animators)
        if (std::find(_animators.begin(), _animators.end(), a) != _animators.end()) a->Step(dt);
}

void AnimationSystem::Add(Animator* animator) { _animators.push_back(animator); }
void AnimationSystem::Remove(Animator* animator) { std::erase(_animators, animator); }

}  // namespace ef
