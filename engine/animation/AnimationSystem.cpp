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
    // Walk a copy: an animation event may enable or disable animators. Those added now
    // start next frame; one removed now is skipped, which needs a look only once the list
    // has changed.
    _walking.assign(_animators.begin(), _animators.end());
    const std::uint64_t changes = _changes;
    for (Animator* a : _walking)
        if (_changes == changes || std::find(_animators.begin(), _animators.end(), a) != _animators.end())
            a->Step(dt);
}

void AnimationSystem::Add(Animator* animator) {
    ++_changes;
    _animators.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    ++_changes;
    std::erase(_animators, animator);
}

}  // namespace ef
