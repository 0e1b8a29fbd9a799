// The "pointers" section of the runner's state dump: the targets whose pointers stand at
// the screen's edge now (targets on screen have their pointers shrunk away).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transform.h"
#include "game/interface/Arrow.h"

namespace game {

namespace {

nlohmann::json PointersSection() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json shown = nlohmann::json::array();
    for (Arrow* arrow : ef::Engine::Current().FindObjectsOfType<Arrow>(true))
        if (arrow->IsShown()) {
            ef::Transform* target = arrow->Target();
            shown.push_back(target ? target->GetGameObject()->GetName() : std::string());
        }
    return {{"shown", shown}};
}

const ef::StateDumpSection section("pointers", PointersSection);

}  // namespace
}  // namespace game
