/*
 * Reads the scene once into a plain snapshot that the level checks share, so they need not repeat
 * these searches. Take collects each kind of object, and PlanOf works out for each guard whether
 * it patrols or keeps a post. The snapshot holds raw pointers into the scene, so it must not be
 * used after that scene is gone.
 */
#include "game/level/LevelSurvey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/PatrollingState.h"
#include "game/ai/SecurityPointsGroup.h"
#include "game/ai/SecurityState.h"
#include "game/level/ArrowActivator.h"
#include "game/level/CollectableTentacle.h"
#include "game/level/Door.h"
#include "game/level/DoorButton.h"
#include "game/level/DoorOpenTrigger.h"
#include "game/level/OctopusPrison.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/Movment.h"
#include "game/octopus/Player.h"

namespace game {

namespace {

LevelSurvey::Guard PlanOf(PatrolingEnemy* enemy) {
    LevelSurvey::Guard guard;
    guard.enemy = enemy;
    const ef::GameObject* body = enemy->GetGameObject();
    auto* states = body->GetComponentInChildren<AIStatesManager>(true);
    // A guard without an AIStatesManager is taken for a patroller; one that has it patrols only if
    // its type is Patroling.
    guard.patrols = !states || states->GetAIType() == AIType::Patroling;
    if (guard.patrols) {
        // The route stays null when the state is absent or its path is unset, so a patrolling
        // guard does not imply a route.
        if (auto* patrol = body->GetComponentInChildren<PatrollingState>(true)) guard.route = patrol->_path.Get();
    } else if (auto* security = body->GetComponentInChildren<SecurityState>(true)) {
        guard.post = security->_securityPoint.Get();
    }
    return guard;
}

}  // namespace

LevelSurvey LevelSurvey::Take(const ef::Engine& engine) {
    LevelSurvey s;
    auto* player = engine.FindObjectOfType<Player>(true);
    auto* movment = engine.FindObjectOfType<Movment>(true);
    s.hasOctopus = player && movment;
    // Base and head are filled independently; either stays zero when its component is missing.
    if (player) s.base = player->GetTransform()->GetPosition();
    if (movment) s.headStart = movment->GetTransform()->GetPosition();
    if (auto* budget = engine.FindObjectOfType<LenthController>(true)) s.startBudget = budget->_startMaxLenth;
    s.pieces = engine.FindObjectsOfType<CollectableTentacle>(true);
    // With a start budget of 10 and pieces of 2 and 3, the length is 5 and TotalBudget gives 15.
    for (CollectableTentacle* piece : s.pieces) s.pieceLength += piece->ExtraLenth();
    s.doors = engine.FindObjectsOfType<Door>(true);
    s.buttons = engine.FindObjectsOfType<DoorButton>(true);
    s.automaticTriggers = engine.FindObjectsOfType<DoorOpenTrigger>(true);
    s.prisons = engine.FindObjectsOfType<OctopusPrison>(true);
    for (PatrolingEnemy* enemy : engine.FindObjectsOfType<PatrolingEnemy>(true)) s.guards.push_back(PlanOf(enemy));
    s.roomPointers = engine.FindObjectsOfType<ArrowActivator>(true);
    s.postGroups = engine.FindObjectsOfType<SecurityPointsGroup>(true);
    return s;
}

}  // namespace game
