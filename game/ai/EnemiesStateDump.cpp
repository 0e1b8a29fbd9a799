// The "enemies" section of the runner's state dump: every guard of the scene in scene
// order, dead ones included, with its kind, gun, life and position.
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/EnemyTypeSelector.h"
#include "game/ai/IAIStatesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/game_controller/IFieldOfView.h"

namespace game {

namespace {

// Whether the guard's vision cone (a component on the guard or below it) sees the
// octopus now; a guard without one sees nothing.
bool Sees(const PatrolingEnemy& guard) {
    for (ef::Component* c : guard.GetGameObject()->GetComponentsInChildren<ef::Component>(true))
        if (auto* fov = dynamic_cast<const IFieldOfView*>(c)) return fov->TargetIsDetected();
    return false;
}

nlohmann::json GuardState(const PatrolingEnemy& guard) {
    nlohmann::json out;
    out["name"] = guard.GetGameObject()->GetName();
    IAIStatesManager* states = guard.StatesManager();
    out["type"] = states ? nlohmann::json(ToString(states->GetAIType())) : nlohmann::json(nullptr);
    EnemyTypeSelector* selector = guard.GetComponent<EnemyTypeSelector>();
    out["weapon"] = selector ? nlohmann::json(ToString(selector->WeaponType())) : nlohmann::json(nullptr);
    out["alive"] = guard.IsAlive();
    const ef::Vector3 p = guard.Postion();
    out["position"] = {p.x, p.y, p.z};
    out["sees"] = Sees(guard);
    // The class of the state in force; null for a guard without a state machine (or dead).
    auto* machine = dynamic_cast<AIStatesManager*>(states);
    AIState* current = machine ? machine->CurrentState() : nullptr;
    out["state"] = current ? nlohmann::json(current->GetType().name) : nlohmann::json(nullptr);
    return out;
}

nlohmann::json EnemiesState() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    const auto guards = ef::Engine::Current().FindObjectsOfType<PatrolingEnemy>(true);
    nlohmann::json list = nlohmann::json::array();
    int alive = 0;
    for (const PatrolingEnemy* guard : guards) {
        list.push_back(GuardState(*guard));
        alive += guard->IsAlive() ? 1 : 0;
    }
    nlohmann::json out;
    out["total"] = guards.size();
    out["alive"] = alive;
    out["list"] = std::move(list);
    return out;
}

const ef::StateDumpSection enemiesSection("enemies", EnemiesState);

}  // namespace
}  // namespace game
