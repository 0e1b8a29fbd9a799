// The "prison", "rescued" and "doors" sections of the runner's state dump: whether the
// prison can be broken now and whether it is, where the small octopus is and what it
// does, and which doors stand open.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transform.h"
#include "game/level/Door.h"
#include "game/level/OctopusPrison.h"
#include "game/level/SmallOctopus.h"

namespace game {

namespace {

nlohmann::json PrisonSection() {
    OctopusPrison* prison = OctopusPrison::Instance();
    if (!prison) return nullptr;
    return {{"breakable", prison->IsBreakable()}, {"health", prison->IsAlive() ? 1 : 0}, {"broken", !prison->IsAlive()}};
}

nlohmann::json RescuedSection() {
    SmallOctopus* prisoner = SmallOctopus::Instance();
    if (!prisoner) return nullptr;
    const ef::Vector3 p = prisoner->GetTransform()->GetPosition();
    return {{"state", SmallOctopus::StateName(prisoner->GetState())}, {"position", {p.x, p.y, p.z}}};
}

nlohmann::json DoorsSection() {
    nlohmann::json doors = nlohmann::json::array();
    for (Door* door : ef::Engine::Current().FindObjectsOfType<Door>(true))
        doors.push_back({{"name", door->GetGameObject()->GetName()}, {"open", door->IsOpened()}});
    return doors;
}

const ef::StateDumpSection prisonSection("prison", PrisonSection);
const ef::StateDumpSection rescuedSection("rescued", RescuedSection);
const ef::StateDumpSection doorsSection("doors", DoorsSection);

}  // namespace
}  // namespace game
