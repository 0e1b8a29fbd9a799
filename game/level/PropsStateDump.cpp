// The "props" and "destructibles" sections of the runner's state dump: how many office
// props the level holds, how many are still whole and how many have broken into pieces;
// how many pieces of shattering scenery it holds and how many have shattered.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/level/Destructable.h"
#include "game/level/GrabbedObject.h"

namespace game {

namespace {

nlohmann::json PropsState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    const auto props = ef::Engine::Current().FindObjectsOfType<GrabbedObject>(true);
    int broken = 0;
    for (const GrabbedObject* prop : props) broken += prop->IsBroken() ? 1 : 0;
    nlohmann::json out;
    out["total"] = props.size();
    out["whole"] = static_cast<int>(props.size()) - broken;
    out["broken"] = broken;
    return out;
}

nlohmann::json DestructiblesState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    const auto all = ef::Engine::Current().FindObjectsOfType<Destructable>(true);
    int shattered = 0;
    for (const Destructable* d : all) shattered += d->IsDestructed() ? 1 : 0;
    return {{"total", all.size()}, {"shattered", shattered}};
}

const ef::StateDumpSection propsSection("props", PropsState);
const ef::StateDumpSection destructibles("destructibles", DestructiblesState);

}  // namespace
}  // namespace game
