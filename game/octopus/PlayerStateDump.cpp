// The "player" section of the runner's state dump: the octopus as a target.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"

namespace game {

namespace {

nlohmann::json PlayerState() {
    Player* player = Player::Instance();
    if (!player || !ef::Engine::HasCurrent()) return nullptr;
    nlohmann::json out;
    out["health"] = player->CurrentHealth();
    out["maxHealth"] = player->MaxHealth();
    PlayerInfo* info = player->Info();
    out["sneak"] = info ? info->Sneak() : 1.0f;
    out["inSafeZone"] = info ? info->InSafe() : true;
    return out;
}

const ef::StateDumpSection playerSection("player", PlayerState);

}  // namespace
}  // namespace game
