/*
 * Takes a snapshot of the running scene for the bot to plan from. Read checks that a level, an
 * octopus and an engine exist, then refills the octopus, guard, level object and interface fields
 * in turn. World positions drop their height, so x and z become a 2D floor point. Lists are
 * cleared before they are refilled, so no entry outlives a successful read. Covers works on the
 * copied numbers alone and tells whether a guard's view takes in a floor point.
 */
#include "game/autoplay/BotWorld.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/LevelManager.h"
#include "game/interface/ClaimButton.h"
#include "game/interface/EventButton.h"
#include "game/interface/UIExplosion.h"
#include "game/interface/DraggableMoveBackButton.h"
#include "game/interface/PauseButton.h"
#include "game/interface/RestartButton.h"
#include "game/level/CollectableTentacle.h"
#include "game/level/Destructable.h"
#include "game/level/Door.h"
#include "game/level/DoorButton.h"
#include "game/level/GrabbedObject.h"
#include "game/level/OctopusPrison.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/Movment.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerAttackBehaviour.h"
#include "game/vision/CharacterFieldOfView.h"

namespace game {

namespace {

ef::Vector2 Flat(ef::Vector3 v) { return {v.x, v.z}; }

// The result has unit length, which lets Covers read a dot product as a cosine. A vector pointing
// straight up or down has no floor direction and gives (0, 1).
ef::Vector2 FlatDirection(ef::Vector3 v) {
    ef::Vector2 d(v.x, v.z);
    const float l = glm::length(d);
    return l > 1e-5f ? d / l : ef::Vector2(0, 1);
}

/// The screen rectangle of a shown interface element: active, and with its centre on
/// the screen (a hidden element may have slid off it).
std::optional<ef::Rect> ShownRect(const ef::Component& element) {
    if (!element.GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    auto* rect = element.GetComponent<ef::RectTransform>();
    if (!rect) return std::nullopt;
    ef::Rect r = rect->ScreenRect();
    if (r.width < 1 || r.height < 1) return std::nullopt;
    const ef::Vector2 centre = r.Center(), screen = ef::Input::ScreenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) return std::nullopt;
    return r;
}

}  // namespace

// Two tests in turn: a circle of backRange around the eye that ignores facing, then the cone out
// to range. The margin widens both distances and also opens the cone by ten degrees per unit on
// each side. With an angle of 90 and a margin of 0.5, the half angle is 45 + 5 = 50 degrees, so a
// point within range counts from a cosine of about 0.64.
bool BotGuard::Covers(ef::Vector2 p, float margin) const {
    const ef::Vector2 d = p - eye;
    const float distance = glm::length(d);
    if (distance <= backRange + margin) return true;
    // The lower limit keeps the division below from running on a near-zero distance.
    if (distance > range + margin || distance < 1e-4f) return false;
    const float cosine = glm::dot(d / distance, facing);
    // Cosine falls only up to 180 degrees and then rises again, so without the cap a very wide
    // angle plus margin would narrow the cone.
    return cosine >= std::cos(glm::radians(std::min(179.0f, angle * 0.5f + margin * 10.0f)));
}

void BotWorld::Read() {
    LevelController* level = LevelController::Instance();
    Movment* movment = Movment::Instance();
    // The readers below use the octopus and the current engine without checking them again. When
    // this fails, the other fields keep their values from the last good read, so valid must be
    // tested first.
    valid = level && movment && ef::Engine::HasCurrent();
    if (!valid) return;
    this->level = level;
    started = level->LevelIsStarted();
    won = level->LevelIsWin();
    finished = level->LevelIsFinished();
    withLevelManager = LevelManager::Instance() != nullptr;
    ReadOctopus();
    ReadGuards();
    ReadLevelObjects();
    ReadInterface();
}

void BotWorld::ReadOctopus() {
    Movment* movment = Movment::Instance();
    const ef::Transform* head = movment->GetTransform();
    this->head = Flat(head->GetPosition());
    headForward = FlatDirection(head->Forward());
    used = movment->Lenth();
    pullingBack = movment->IsMovingBack();
    LenthController* lenth = LenthController::Instance();
    budget = lenth ? lenth->CurrentMaxLenth() : 0;
    auto* attack = movment->GetComponent<PlayerAttackBehaviour>();
    // An octopus without the attack component counts as ready to act and as carrying nothing.
    readyToAct = !attack || attack->IsRedyToAction();
    carrying = attack && attack->IsCarrying();
    carryingGuard = attack && attack->IsCarryingEnemy();
    Player* player = Player::Instance();
    health = player ? player->CurrentHealth() : 0;
    maxHealth = player ? player->MaxHealth() : 0;
}

void BotWorld::ReadGuards() {
    guards.clear();
    aliveGuards = 0;
    for (PatrolingEnemy* enemy : ef::Engine::Current().FindObjectsOfType<PatrolingEnemy>(true)) {
        BotGuard g;
        g.name = enemy->GetGameObject()->GetName();
        g.position = Flat(enemy->Postion());
        g.alive = enemy->IsAlive();
        // Dead guards are skipped before the count, so the list holds living guards only and its
        // size equals aliveGuards.
        if (!g.alive) continue;
        ++aliveGuards;
        g.grabbable = enemy->GrabAvilable();
        auto* machine = dynamic_cast<AIStatesManager*>(enemy->StatesManager());
        AIState* state = machine ? machine->CurrentState() : nullptr;
        // Alarm is judged by the view material the guard's current state asks for: anything but
        // Calm counts, and a guard with no state counts as calm.
        g.alarmed = state && state->AppropriateFOVMaterial() != FOVMaterial::Calm;
        // The body's position and heading stand in for the eye until a field of view is found;
        // without one, the ranges and angle keep the defaults of BotGuard.
        g.eye = g.position;
        g.facing = FlatDirection(enemy->GetTransform()->Forward());
        if (auto* fov = enemy->GetGameObject()->GetComponentInChildren<CharacterFieldOfView>(true)) {
            const ef::Transform* node = fov->FovTransform();
            g.eye = Flat(node->GetPosition());
            g.facing = FlatDirection(node->Forward());
            g.range = fov->RangeOfView();
            g.backRange = fov->BackRangeOfView();
            g.angle = fov->AngleOfView();
        }
        guards.push_back(std::move(g));
    }
}

void BotWorld::ReadLevelObjects() {
    ef::Engine& engine = ef::Engine::Current();
    prison.reset();
    // Reset first, so a level without a prison reads as having none rather than a broken one.
    prisonBreakable = prisonBroken = false;
    if (OctopusPrison* p = OctopusPrison::Instance()) {
        prison = Flat(p->GetTransform()->GetPosition());
        prisonBreakable = p->IsBreakable();
        prisonBroken = !p->IsAlive();
    }
    buttons.clear();
    for (DoorButton* b : engine.FindObjectsOfType<DoorButton>())
        buttons.push_back({Flat(b->GetTransform()->GetPosition()), b->IsPressed()});
    pieces.clear();
    for (CollectableTentacle* piece : engine.FindObjectsOfType<CollectableTentacle>())
        if (!piece->IsCollected()) pieces.push_back({Flat(piece->GetTransform()->GetPosition()), piece->ExtraLenth()});
    props.clear();
    // A prop in the octopus's grip or already broken is left out, so it can't be picked as
    // something to fetch.
    for (GrabbedObject* prop : engine.FindObjectsOfType<GrabbedObject>())
        if (prop->IsIdle() && !prop->IsGrabbed() && !prop->IsBroken())
            props.push_back({Flat(prop->GetTransform()->GetPosition())});
    doorsOpen.clear();
    for (Door* door : engine.FindObjectsOfType<Door>(true)) doorsOpen.push_back(door->IsOpened());
    wholeScreens = 0;
    // The condition adds 1 for an obstacle screen that still stands and 0 otherwise.
    for (Destructable* screen : engine.FindObjectsOfType<Destructable>())
        wholeScreens += screen->_isObstacle && !screen->IsDestructed();
}

void BotWorld::ReadInterface() {
    reverseButton.reset();
    if (DraggableMoveBackButton* reverse = DraggableMoveBackButton::Instance()) reverseButton = ShownRect(*reverse);
    // Cleared once before both searches: the last shown button found wins, and a shown event
    // button replaces a menu one.
    pauseButton = restartButton = std::nullopt;
    // The menu's pause button and the play view's one (an event button).
    for (PauseButton* pause : ef::Engine::Current().FindObjectsOfType<PauseButton>())
        if (auto r = ShownRect(*pause)) pauseButton = r;
    for (EventButton* button : ef::Engine::Current().FindObjectsOfType<EventButton>())
        if (button->EventType() == GameEvent::Pause)
            if (auto r = ShownRect(*button)) pauseButton = r;
    for (RestartButton* restart : ef::Engine::Current().FindObjectsOfType<RestartButton>())
        if (auto r = ShownRect(*restart)) restartButton = r;
    claimButton.reset();
    claimed = false;
    for (ClaimButton* claim : ef::Engine::Current().FindObjectsOfType<ClaimButton>()) {
        // One clicked button is enough to set the flag for good within this read; a clicked button
        // also gives no rectangle, so it isn't offered for another tap.
        claimed = claimed || claim->IsClicked();
        if (!claim->IsClicked())
            if (auto r = ShownRect(*claim)) claimButton = r;
    }
}

}  // namespace game
