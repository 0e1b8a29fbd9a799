// Answers the octopus's questions about guards and the prison (EnemyLink, octopus
// folder), which sees these classes only as a declared Character.
#include "engine/core/GameObject.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/Enemy.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/octopus/EnemyLink.h"

namespace game {

namespace {

PatrolingEnemy* AsGuard(Character* c) { return dynamic_cast<PatrolingEnemy*>(c); }

[[maybe_unused]] const bool g_linked = (EnemyLink::Install({
    .Component = [](Character* c) -> ef::Component* { return c; },
    .EnemyOn = [](ef::GameObject* o) -> Character* { return o->GetComponent<Enemy>(); },
    .IsEnemy = [](Character* c) { return dynamic_cast<Enemy*>(c) != nullptr; },
    .IsAlive = [](Character* c) { return c->IsAlive(); },
    .IsGuard = [](Character* c) { return AsGuard(c) != nullptr; },
    .GrabAvilable = [](Character* c) { return AsGuard(c) && AsGuard(c)->GrabAvilable(); },
    .AnyGuardAlive = [] {
        EnemiesManager* roster = EnemiesManager::Instance();
        if (!roster) return false;
        for (const auto& guard : roster->AliveEnemies())
            if (guard) return true;
        return false;
    },
}), true);

}  // namespace
}  // namespace game
