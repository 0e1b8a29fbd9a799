/*
 * Passes the operations on all tweens to the TweenSystem, and reports zero or false when Find
 * returns none.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace ef {

int Tween::Kill(const void* target, bool complete) {
    auto* system = TweenSystem::Find();
    return system ? system->KillTarget(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    auto* system = TweenSystem::Find();
    return system ? system->KillAll(complete) : 0;
}

bool Tween::IsTweening(const void* target) {
    auto* system = TweenSystem::Find();
    return system && system->IsTweening(target);
}

}  // namespace ef
