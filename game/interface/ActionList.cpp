/*
 * Fires a button's scene calls by method name and then its code listeners, working from copies
 * taken first. An entry added during a run therefore waits for the next one.
 */
#include "game/interface/ActionList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ActionList::Invoke(const std::string& owner) const {
    // Copies: an action may rebind the button that fired it.
    auto calls = SceneCalls;
    auto listeners = _listeners;
    for (const SceneCall& call : calls) {
        ef::Component* target = call.target.Get();
        if (!target) {
            ef::Log::Error(owner + ": action \"" + call.method + "\" has no target (missing or destroyed)");
            continue;
        }
        if (!target->CallMethod(call.method))
            ef::Log::Error(owner + ": action target " + target->GetGameObject()->GetName() + " (" +
                           target->GetType().name + ") has no operation \"" + call.method + "\"");
    }
    // Calling an empty std::function would throw and stop the listeners after it, so it is passed
    // over.
    for (const auto& listener : listeners)
        if (listener) listener();
}

}  // namespace game
