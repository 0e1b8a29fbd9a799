// The "finish" section of the runner's state dump: whether the reward panel of a won level
// is up, and the reward it pays.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/interface/FinishPanel.h"

namespace game {

namespace {

nlohmann::json FinishSection() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    for (FinishPanel* panel : ef::Engine::Current().FindObjectsOfType<FinishPanel>(true))
        return {{"shown", panel->IsShown()}, {"reward", panel->Reward()}};
    return nullptr;
}

const ef::StateDumpSection finishSection("finish", FinishSection);

}  // namespace
}  // namespace game
