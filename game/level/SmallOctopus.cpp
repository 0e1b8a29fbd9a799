/*
 * Plays the prisoner's part in the level through events from LevelController and EnemiesManager.
 * The level's start prepares the arrow, the guards' death activates it, and the win starts a walk
 * whose completion calls OnArrived for the cheer. The state moves from Locked to Walking to
 * Cheering along that path and is not set back here.
 */
#include "game/level/SmallOctopus.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/IArrow.h"
#include "game/game_controller/LevelController.h"
#include "game/level/CameraContolller.h"

namespace game {

EF_REGISTER_COMPONENT(SmallOctopus)

namespace {

SmallOctopus* g_smallOctopus = nullptr;

}  // namespace

void SmallOctopus::Reflect(ef::TypeBuilder<SmallOctopus>& t) {
    t.Field("_movePoint", &SmallOctopus::_movePoint)
        .Field("_animator", &SmallOctopus::_animator)
        .Field("_arrow", &SmallOctopus::_arrow)
        .Field("_movePointDuration", &SmallOctopus::_movePointDuration);
}

SmallOctopus* SmallOctopus::Instance() { return g_smallOctopus; }

const char* SmallOctopus::StateName(State state) {
    switch (state) {
        case State::Locked: return "locked";
        case State::Walking: return "walking";
        case State::Cheering: return "cheering";
    }
    return "unknown";
}

// The field holds a plain component, so the cast yields null when it is empty or is not an IArrow.
// Callers test for that and go on without a pointer.
IArrow* SmallOctopus::Arrow() const { return dynamic_cast<IArrow*>(_arrow.Get()); }

void SmallOctopus::Awake() { g_smallOctopus = this; }

void SmallOctopus::Start() { Subscribe(true); }

void SmallOctopus::OnDestroy() {
    Subscribe(false);
    if (g_smallOctopus == this) g_smallOctopus = nullptr;
}

// The flag flips even if a controller is absent, and a repeated call returns early. Both
// controllers therefore have to exist when Start runs for their events to arrive.
void SmallOctopus::Subscribe(bool subscribe) {
    if (subscribe == _subscribed) return;
    _subscribed = subscribe;
    if (LevelController* level = LevelController::Instance()) {
        if (subscribe) {
            level->LevelWin().Subscribe({this, &SmallOctopus::OnLevelWin});
            level->LevelStarted().Subscribe({this, &SmallOctopus::OnLevelStarted});
        } else {
            level->LevelWin().Unsubscribe({this, &SmallOctopus::OnLevelWin});
            level->LevelStarted().Unsubscribe({this, &SmallOctopus::OnLevelStarted});
        }
    }
    if (EnemiesManager* roster = EnemiesManager::Instance()) {
        if (subscribe) roster->EnemiesDie().Subscribe({this, &SmallOctopus::OnEnemiesDie});
        else roster->EnemiesDie().Unsubscribe({this, &SmallOctopus::OnEnemiesDie});
    }
}

void SmallOctopus::OnLevelStarted() {
    if (IArrow* arrow = Arrow()) {
        arrow->SetTarget(GetTransform());
        arrow->Init();
    }
}

void SmallOctopus::OnEnemiesDie() {
    if (IArrow* arrow = Arrow()) arrow->Activate();
}

void SmallOctopus::OnLevelWin() {
    _state = State::Walking;
    if (ef::Animator* animator = _animator.Get()) animator->SetBool(IsMovingParameter, true);
    if (CameraContolller* camera = CameraContolller::Instance()) camera->SetFollow(GetTransform(), false);
    // Without a move point the walk ends where it began, but the tween still runs its full
    // duration and completes, so the cheer follows all the same.
    ef::Vector3 end = _movePoint ? _movePoint->GetPosition() : GetTransform()->GetPosition();
    ef::Tweens::Move(GetTransform(), end, _movePointDuration)
        .SetEase(ef::Ease::Linear)
        .OnComplete([self = ef::Ref<SmallOctopus>(this)] {
            // The octopus can be destroyed before the tween completes. The captured Ref then tests
            // false, where a bare pointer would dangle.
            if (self) self->OnArrived();
        });
}

void SmallOctopus::OnArrived() {
    _state = State::Cheering;
    if (ef::Animator* animator = _animator.Get()) {
        // The walking flag is cleared first, so it is no longer set when the cheer is triggered.
        animator->SetBool(IsMovingParameter, false);
        animator->SetTrigger(DoHappyParameter);
    }
}

}  // namespace game
