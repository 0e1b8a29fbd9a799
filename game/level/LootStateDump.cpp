// The "loot" section of the runner's state dump: tentacle pieces still lying in the
// level, pieces collected, and the money the loot packs have paid.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/level/CollectableTentacle.h"
#include "game/level/PickableItemsPack.h"

namespace game {

namespace {

nlohmann::json LootSection() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    int lying = 0;
    for (CollectableTentacle* piece : ef::Engine::Current().FindObjectsOfType<CollectableTentacle>(true))
        if (!piece->IsCollected()) ++lying;
    int money = 0;
    for (PickableItemsPack* pack : ef::Engine::Current().FindObjectsOfType<PickableItemsPack>(true)) money += pack->Paid();
    return {{"pieces", lying}, {"collected", CollectableTentacle::CollectedInScene()}, {"money", money}};
}

const ef::StateDumpSection lootSection("loot", LootSection);

}  // namespace
}  // namespace game
