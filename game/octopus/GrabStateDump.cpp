// The "grab" section of the runner's state dump: what the octopus's hand holds now
// (null, "enemy" or "prop") and how many grabs, throws and slaps it has made.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/octopus/PlayerAttackBehaviour.h"

namespace game {

namespace {

nlohmann::json GrabState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    PlayerAttackBehaviour* hand = ef::Engine::Current().FindObjectOfType<PlayerAttackBehaviour>();
    if (!hand) return nullptr;
    nlohmann::json out;
    if (!hand->IsCarrying()) out["holding"] = nullptr;
    else out["holding"] = hand->IsCarryingEnemy() ? "enemy" : "prop";
    out["grabs"] = hand->GrabCount();
    out["throws"] = hand->ThrowCount();
    out["slaps"] = hand->SlapCount();
    return out;
}

const ef::StateDumpSection grabSection("grab", GrabState);

}  // namespace
}  // namespace game
