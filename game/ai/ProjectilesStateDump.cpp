// The "projectiles" section of the runner's state dump: shots in flight now, projectiles
// fired since the run began and how many of them reached the octopus.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/ai/AIAttackController.h"
#include "game/ai/LinerProjectile.h"

namespace game {

namespace {

nlohmann::json ProjectilesState() {
    int active = 0;
    if (ef::Engine::HasCurrent())
        for (const LinerProjectile* shot : ef::Engine::Current().FindObjectsOfType<LinerProjectile>(false))
            active += shot->IsFlying() ? 1 : 0;
    nlohmann::json out;
    out["active"] = active;
    out["fired"] = AIAttackController::ProjectilesFired();
    out["hitsOnPlayer"] = LinerProjectile::HitsOnPlayer();
    return out;
}

const ef::StateDumpSection projectilesSection("projectiles", ProjectilesState);

}  // namespace
}  // namespace game
