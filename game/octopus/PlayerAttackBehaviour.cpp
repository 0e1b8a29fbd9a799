/*
 * Decides whether the tentacle head slaps, grabs or throws what its triggers and raycaster report.
 * An enter event either starts a slap or takes an object in hand; ThrowGrabbedDelayed then times
 * the hold, which ends in a throw at a target from OnEnemyInFront or straight ahead when the time
 * runs out. Both ways only start the cast animation: the object leaves the hand when the animation
 * event calls Throw, so the flags have to hold their meaning from ThrowAnimation until
 * ResetAfterRelease. _timeNextInteract spaces out successive interactions.
 */
#include "game/octopus/PlayerAttackBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/IThrowable.h"
#include "game/framework/SoundCues.h"
#include "game/game_controller/VibrateController.h"
#include "game/octopus/EnemyLink.h"
#include "game/octopus/IGrabbedObject.h"
#include "game/octopus/IOctopusPrison.h"
#include "game/octopus/PlayerDamageTrigger.h"
#include "game/octopus/PlayerDetector.h"
#include "game/octopus/ToEnemyRaycaster.h"

namespace game {

EF_REGISTER_COMPONENT(PlayerAttackBehaviour)

void PlayerAttackBehaviour::Reflect(ef::TypeBuilder<PlayerAttackBehaviour>& t) {
    t.Field("_playerAttackTrigger", &PlayerAttackBehaviour::_playerAttackTrigger)
        .Field("_playerGrabTrigger", &PlayerAttackBehaviour::_playerGrabTrigger)
        .Field("_animator", &PlayerAttackBehaviour::_animator)
        .Field("_playerDamageTriggers", &PlayerAttackBehaviour::_playerDamageTriggers)
        .Field("_grab1Point", &PlayerAttackBehaviour::_grab1Point)
        .Field("_grab2Point", &PlayerAttackBehaviour::_grab2Point)
        .Field("_grab3Point", &PlayerAttackBehaviour::_grab3Point)
        .Field("_toEnemyRaycaster", &PlayerAttackBehaviour::_toEnemyRaycaster)
        .Field("_forcedThrowDeley", &PlayerAttackBehaviour::_forcedThrowDeley)
        .Field("_nonTargetThrowForce", &PlayerAttackBehaviour::_nonTargetThrowForce)
        .Field("_hitForce", &PlayerAttackBehaviour::_hitForce);
    // The animation events reach it through PlayerAnimationHandler only: were they
    // reflected here too, an animator on the same object would call each one twice.
}

double PlayerAttackBehaviour::Now() { return ef::Time::TimeSinceStart(); }

// Unset fields are logged but do not stop the wiring, because the code below falls back or skips
// when one is null.
void PlayerAttackBehaviour::Awake() {
    const std::string where = "PlayerAttackBehaviour on '" + GetGameObject()->GetName() + "': ";
    if (!_toEnemyRaycaster) ef::Log::Error(where + "field _toEnemyRaycaster is not set: no guard will count as in sight");
    if (!_grab1Point || !_grab2Point || !_grab3Point)
        ef::Log::Error(where + "a carry point (_grab1Point, _grab2Point, _grab3Point) is not set: "
                               "carried objects follow the head instead");
    Subscribe(true);
}

// The damage volumes start switched off, so touching an enemy before the first slap does not hurt
// it.
void PlayerAttackBehaviour::Start() {
    for (auto& trigger : _playerDamageTriggers) {
        if (!trigger) continue;
        trigger->SetHitForce(_hitForce);
        trigger->SetActive(false);
    }
}

void PlayerAttackBehaviour::OnDestroy() { Subscribe(false); }

void PlayerAttackBehaviour::Subscribe(bool subscribe) {
    // A repeated call with the same value does nothing, so a handler is neither added twice nor
    // removed twice.
    if (subscribe == _subscribed) return;
    _subscribed = subscribe;
    // One lambda serves both directions, which keeps each Unsubscribe matched to the handler that
    // was subscribed.
    auto apply = [subscribe](auto& event, auto callback) {
        if (subscribe) event.Subscribe(callback);
        else event.Unsubscribe(callback);
    };
    if (_playerAttackTrigger) {
        apply(_playerAttackTrigger->CharacterEnter(), CharacterHandler::Handler{this, &PlayerAttackBehaviour::OnCharacterEnter});
        apply(_playerAttackTrigger->CharacterOut(), CharacterHandler::Handler{this, &PlayerAttackBehaviour::OnCharacterOut});
    }
    if (_playerGrabTrigger) {
        apply(_playerGrabTrigger->ThrowableEnter(), ThrowableHandler::Handler{this, &PlayerAttackBehaviour::OnThrowableEnter});
        // Both triggers lead to OnCharacterEnter, so one guard can be reported twice. After a grab
        // the second report is refused, because _isGrabbed is already set.
        apply(_playerGrabTrigger->CharacterEnter(), CharacterHandler::Handler{this, &PlayerAttackBehaviour::OnCharacterEnter});
    }
    if (_toEnemyRaycaster)
        apply(_toEnemyRaycaster->EnemyInFront(), CharacterHandler::Handler{this, &PlayerAttackBehaviour::OnEnemyInFront});
}

// True when the pause is over, the hand is free of any grab or throw, and the character is a
// living enemy.
bool PlayerAttackBehaviour::CheckInteractCharacterAvilbale(Character* character) const {
    if (Now() < _timeNextInteract) return false;
    if (_isGrabbing || _isGrabbed || _isReadyToThrowEnemy || _isReadyToThrowGrabbed || _isThrowing) return false;
    return EnemyLink::IsEnemy(character) && EnemyLink::IsAlive(character);
}

void PlayerAttackBehaviour::OnCharacterEnter(Character* character) {
    if (!CheckInteractCharacterAvilbale(character)) return;
    const bool guard = EnemyLink::IsGuard(character);
    // Guards need a clear line of sight, so without a raycaster none is touched. Other enemies
    // skip this test and go on to the slap.
    if (guard && !(_toEnemyRaycaster && _toEnemyRaycaster->CheckVisible(character))) return;
    if (guard && EnemyLink::GrabAvilable(character)) {
        GrabGuard(EnemyLink::ThrowableOf(character));
        return;
    }
    Slap(character);
}

void PlayerAttackBehaviour::GrabGuard(IThrowable* guard) {
    // A grab is refused while the slap clip plays, so the two animations do not compete for the
    // body.
    if (!guard || SlapClipPlaying()) return;
    // Volumes left on from a slap would otherwise stay live while the guard is carried.
    SetDamageTriggersActive(false);
    SetAnimatorTrigger(GrabParameter);
    _grabbedEnemy = guard;
    // One guard grab in three uses the first carry pose.
    const bool firstPose = ef::Random::Range(0, 3) == 0;
    _isGrabbed = true;
    ef::Transform* point = firstPose ? _grab1Point.Get() : _grab2Point.Get();
    guard->Grab(point ? point : GetTransform(), firstPose);
    ++_grabs;
    // Tells ThrowGrabbedDelayed which ready flag to raise once the grabbing time is over.
    _enemyGrabbed = true;
    StartCoroutine(ThrowGrabbedDelayed());
    _timeNextInteract = Now() + GuardGrabPause;
}

// Only asks the animator for the slap; the damage volumes follow later through the clip's events.
// The grab trigger stays off from here until EndAttack, so the swipe does not also pick something
// up.
void PlayerAttackBehaviour::Slap(Character* character) {
    ++_slaps;
    SetAnimatorBool(AttackingParameter, true);
    ef::Component* enemy = EnemyLink::ComponentOf(character);
    SetAnimatorBool(AttackLeftParameter, enemy && IsLeftOfHead(enemy->GetTransform()->GetPosition()));
    SetGrabTriggerActive(false);
}

bool PlayerAttackBehaviour::IsLeftOfHead(const ef::Vector3& point) const {
    ef::Vector3 d = ef::Math::Normalized(point - GetTransform()->GetPosition());
    // The sign of the vertical part gives the side. Facing (0, 0, 1) with the point toward (-1, 0,
    // 0), the cross product is (0, 1, 0), so the point is on the left. A point dead ahead gives
    // zero and counts as not left.
    ef::Vector3 side = glm::cross(d, GetTransform()->Forward());
    return side != ef::Vector3(0) && side.y > 0;
}

void PlayerAttackBehaviour::OnCharacterOut(Character*) { SetAnimatorBool(AttackingParameter, false); }

void PlayerAttackBehaviour::OnThrowableEnter(IThrowable* throwable) {
    if (!throwable) return;
    // Only throwables that are also IGrabbedObject can be used up; for the others the cast gives
    // null and the test is passed over.
    if (auto* prop = dynamic_cast<IGrabbedObject*>(throwable); prop && prop->IsUsed()) return;
    if (Now() < _timeNextInteract) return;
    if (_isGrabbing || _isReadyToThrowEnemy || _isReadyToThrowGrabbed || _isThrowing) return;
    // Without a raycaster nothing counts as visible, so no object is picked up.
    if (!(_toEnemyRaycaster && _toEnemyRaycaster->CheckVisible(throwable->GetCollider()))) return;
    _timeNextInteract = Now() + ShortPause;
    SetAnimatorTrigger(GrabParameter);
    throwable->Grab(_grab3Point ? _grab3Point.Get() : GetTransform(), true);
    _grabbedThrowable = throwable;
    ++_grabs;
    // Marks the load as an object rather than a guard, which later makes Throw read
    // _grabbedThrowable.
    _enemyGrabbed = false;
    StartCoroutine(ThrowGrabbedDelayed());
}

// Runs the hold in two stages. During GrabbingTime nothing can be thrown; then a ready flag opens
// a window of _forcedThrowDeley seconds in which OnEnemyInFront may take the throw and stop this
// coroutine. If nobody does, the rest runs as the forced throw.
ef::Routine PlayerAttackBehaviour::ThrowGrabbedDelayed() {
    _isRedyToAction = false;
    _isGrabbing = true;
    co_await ef::WaitForSeconds(GrabbingTime);
    if (_enemyGrabbed) _isReadyToThrowEnemy = true;
    else _isReadyToThrowGrabbed = true;
    _isGrabbing = false;
    co_await ef::WaitForSeconds(_forcedThrowDeley);
    // No enemy came into line: fling it straight ahead at the release. Until the release
    // the hand still holds it, so this counts as throwing: a grab in between would take a
    // second object, the release would fling that one, and the first would stay stuck.
    ThrowAnimation();
    _isDirectionThrow = true;
    _isThrowing = true;
}

void PlayerAttackBehaviour::ThrowAnimation() {
    // Has to be copied before the flag is cleared in the next step: Throw uses it at the release
    // to choose between the guard and the object.
    _isEnemyGrabbed = _isReadyToThrowEnemy;
    _isReadyToThrowEnemy = false;
    _isReadyToThrowGrabbed = false;
    SetAnimatorTrigger(CastForwardParameter);
}

bool PlayerAttackBehaviour::IsPrison(Character* character) {
    return dynamic_cast<IOctopusPrison*>(EnemyLink::ComponentOf(character)) != nullptr;
}

void PlayerAttackBehaviour::OnEnemyInFront(Character* character) {
    if (_isThrowing) return;
    // The prison is a target only once every guard is dead.
    if (IsPrison(character) && EnemyLink::AnyGuardAlive()) return;
    // Ignores enemies in line while the hand is empty or the grab is still under way, as neither
    // ready flag is up then.
    if (!_isReadyToThrowEnemy && !_isReadyToThrowGrabbed) return;
    ef::Component* target = EnemyLink::ComponentOf(character);
    if (!target) return;
    _targetEnemy = ef::Ref<ef::Component>(target);
    _isThrowing = true;
    ThrowAnimation();
    // Cancels the forced throw still waiting in ThrowGrabbedDelayed, which would otherwise start a
    // second cast and turn this aimed throw into one straight ahead.
    StopAllCoroutines();
}

void PlayerAttackBehaviour::Throw() {
    StopAllCoroutines();
    IThrowable* carried = _isEnemyGrabbed ? _grabbedEnemy.Get() : _grabbedThrowable.Get();
    // The release event of a throw whose object is gone (destroyed in flight, or an
    // animation event with nothing held) only resets the hand.
    if (carried) {
        if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
        ef::Log::Info(ThrowMessage);
        ++_throws;
        SoundCues::Raise(SoundCue::Throw);
        // A target destroyed since it was chosen leaves a throw straight ahead.
        if (_isDirectionThrow || !_targetEnemy) carried->Push(GetTransform()->Forward() * _nonTargetThrowForce);
        else carried->Throw(_targetEnemy->GetTransform());
    }
    // Runs with or without a carried object, so a release with an empty hand still ends the
    // throwing state and grabs become possible again.
    ResetAfterRelease();
}

void PlayerAttackBehaviour::ResetAfterRelease() {
    _grabbedEnemy = nullptr;
    _grabbedThrowable = nullptr;
    _targetEnemy = nullptr;
    _isDirectionThrow = false;
    _isGrabbed = false;
    _isThrowing = false;
    _enemyGrabbed = false;
    _isRedyToAction = true;
    // Both enter handlers refuse new contacts until this short pause is over, so the object just
    // released is not grabbed again at once.
    _timeNextInteract = Now() + ShortPause;
}

void PlayerAttackBehaviour::SetAttackTrue() { SetDamageTriggersActive(true); }
void PlayerAttackBehaviour::SetAttackFalse() { SetDamageTriggersActive(false); }

void PlayerAttackBehaviour::StartAttack() {
    _attacking = true;
    SetGrabTriggerActive(false);
}

// Switches the volumes off again even if the SetAttackFalse event never came, then lets the grab
// trigger work once more.
void PlayerAttackBehaviour::EndAttack() {
    SetAttackFalse();
    _attacking = false;
    SetGrabTriggerActive(true);
}

// The state may be named after the clip or may play it under another name, so both are compared.
// Without an animator no slap counts as playing.
bool PlayerAttackBehaviour::SlapClipPlaying() const {
    if (!_animator) return false;
    const std::string& state = _animator->CurrentState();
    if (state == SlapClipName) return true;
    const ef::AnimatorState* current = _animator->GetController().FindState(state);
    return current && current->clip == SlapClipName;
}

void PlayerAttackBehaviour::SetDamageTriggersActive(bool value) {
    for (auto& trigger : _playerDamageTriggers)
        if (trigger) trigger->SetActive(value);
}

void PlayerAttackBehaviour::SetGrabTriggerActive(bool value) {
    if (_playerGrabTrigger) _playerGrabTrigger->SetActve(value);
}

void PlayerAttackBehaviour::SetAnimatorTrigger(const char* name) {
    if (_animator) _animator->SetTrigger(name);
}

void PlayerAttackBehaviour::SetAnimatorBool(const char* name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

}  // namespace game
