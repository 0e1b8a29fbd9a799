// The "effects" section of the runner's state dump: world and interface effects out on
// show, and world effects resting in their pools.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "game/framework/SimpleEffect.h"
#include "game/interface/UIEffect.h"

namespace game {

namespace {

nlohmann::json EffectsSection() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    int active = 0, pooled = 0;
    for (SimpleEffect* effect : ef::Engine::Current().FindObjectsOfType<SimpleEffect>(true))
        ++(effect->InPool() ? pooled : active);
    // Interface effects are destroyed when their time is up; the inactive ones wait in a pool.
    for (UIEffect* effect : ef::Engine::Current().FindObjectsOfType<UIEffect>(true))
        ++(effect->GetGameObject()->ActiveSelf() ? active : pooled);
    return {{"active", active}, {"pooled", pooled}};
}

const ef::StateDumpSection effectsSection("effects", EffectsSection);

}  // namespace
}  // namespace game
