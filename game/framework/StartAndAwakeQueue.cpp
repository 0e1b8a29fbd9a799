/*
 * Runs start-up in sweeps: one phase goes over the whole list before the next begins, so a
 * LateAwake can count on every listed component having had its EarlyAwake turn. Start reuses the
 * list Awake filled, so components created in between get no phases from this queue.
 */
#include "game/framework/StartAndAwakeQueue.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

EF_REGISTER_COMPONENT(StartAndAwakeQueue)

void StartAndAwakeQueue::Awake() {
    _initializers.clear();
    for (CustomBehaviour* c : ef::Engine::Current().FindObjectsOfType<CustomBehaviour>(true))
        _initializers.emplace_back(c);
    // For components A and B the order is A early, B early, A late, B late.
    Sweep(&CustomBehaviour::EarlyAwake, "EarlyAwake");
    Sweep(&CustomBehaviour::LateAwake, "LateAwake");
}

void StartAndAwakeQueue::Start() {
    Sweep(&CustomBehaviour::EarlyStart, "EarlyStart");
    Sweep(&CustomBehaviour::LateStart, "LateStart");
}

void StartAndAwakeQueue::Sweep(void (CustomBehaviour::*phase)(), const char* name) {
    // By index: a phase may destroy another component (its Ref then reads empty).
    for (size_t i = 0; i < _initializers.size(); ++i) {
        CustomBehaviour* c = _initializers[i].Get();
        if (!c) continue;
        try {
            (c->*phase)();
        } catch (const std::exception& e) {
            ef::Log::Exception(e.what(), std::string(name) + " of " + c->GetType().name + " on '" +
                                             c->GetGameObject()->GetName() + "'");
        }
    }
}

}  // namespace game
