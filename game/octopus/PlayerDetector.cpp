/*
 * Sorts physics contacts into events by the layer of the touching object. Enter and exit contacts
 * go through OnCollision, which also keeps the list of body segments inside; enemies come through
 * OnTriggerStay instead and are polled for as long as they overlap. Both paths report departure
 * late, through a delayed coroutine, so that brief gaps don't flicker. Taps on the input panel
 * independently swap the volume between its two sizes.
 */
#include "game/octopus/PlayerDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/framework/CharacterTrigger.h"
#include "game/framework/CoroutineSupprot.h"
#include "game/framework/IDamagable.h"
#include "game/framework/IThrowable.h"
#include "game/octopus/EnemyLink.h"
#include "game/octopus/FormMeshSegment.h"
#include "game/octopus/InputPanel.h"
#include "game/octopus/IOctopusPrison.h"
#include "game/octopus/Player.h"

namespace game {

EF_REGISTER_COMPONENT(PlayerDetector)

void PlayerDetector::Reflect(ef::TypeBuilder<PlayerDetector>& t) {
    t.Field("_player", &PlayerDetector::_player)
        .Field("_isGrabTriger", &PlayerDetector::_isGrabTriger)
        .Field("_isAttackTrigger", &PlayerDetector::_isAttackTrigger)
        .Field("_idleScalePosition", &PlayerDetector::_idleScalePosition)
        .Field("_moveScalePosition", &PlayerDetector::_moveScalePosition);
}

Player* PlayerDetector::GetPlayer() const { return _player.Get(); }

void PlayerDetector::SetActve(bool value) { GetGameObject()->SetActive(value); }

void PlayerDetector::Awake() {
    auto* collider = GetComponent<ef::Collider>();
    if (!collider || !collider->IsTrigger())
        ef::Log::Error("PlayerDetector on '" + GetGameObject()->GetName() +
                       "': the object needs a trigger collider to sense anything; it reports nothing");
}

void PlayerDetector::Start() {
    // Without a panel the detector still senses, but keeps the position and scale it has in the
    // scene; so it does until the first tap too.
    if (InputPanel* panel = InputPanel::Instance()) {
        panel->TapDown().Subscribe({this, &PlayerDetector::OnTapDown});
        panel->TapUp().Subscribe({this, &PlayerDetector::OnTapUp});
        _subscribed = true;
    }
}

void PlayerDetector::OnDestroy() {
    // Comes before the early return because the enemy watchdog runs on the shared host and may be
    // pending whether or not the panel was subscribed.
    CoroutineSupprot::StopSupprotCoroutine(this);
    if (!_subscribed) return;
    // Looked up again rather than stored, since the panel may already be gone during teardown.
    if (InputPanel* panel = InputPanel::Instance()) {
        panel->TapDown().Unsubscribe({this, &PlayerDetector::OnTapDown});
        panel->TapUp().Unsubscribe({this, &PlayerDetector::OnTapUp});
    }
}

void PlayerDetector::Apply(const ScalePositon& sp) {
    GetTransform()->SetLocalPosition(sp.Position);
    GetTransform()->SetLocalScale(sp.Scale);
}

void PlayerDetector::OnTapDown() { Apply(_moveScalePosition); }
void PlayerDetector::OnTapUp() { Apply(_idleScalePosition); }

void PlayerDetector::OnCollision(ef::Collider* collider, bool enter, const ef::Vector3&) {
    if (!collider) return;
    ef::GameObject* other = collider->GetGameObject();
    switch (other->GetLayer()) {
        case ObstacleLayer:
            // Raised for exits as well as entries, and only by a detector that is neither grab nor
            // attack trigger.
            if (!_isGrabTriger && !_isAttackTrigger) _obstacleEnter.Invoke();
            break;
        case ThrowableLayer:
            if (_isGrabTriger)
                if (auto* throwable = other->GetComponent<IThrowable>()) _throwableEnter.Invoke(throwable);
            break;
        case SafeZoneLayer:
            if (!_isGrabTriger) _safeZoneStateChanged.Invoke(enter);
            break;
        case DamagableLayer:
            if (!_isGrabTriger && enter)
                if (auto* damagable = other->GetComponent<IDamagable>()) _damagableEnter.Invoke(damagable);
            break;
        case SegmentLayer:
            if (!_isGrabTriger) OnSegment(other, enter);
            break;
        default:
            break;
    }
}

void PlayerDetector::OnSegment(ef::GameObject* other, bool enter) {
    auto* segment = other->GetComponent<FormMeshSegment>();
    // The collider may sit on a child of the segment's object.
    if (!segment) segment = other->GetComponentInParent<FormMeshSegment>();
    if (!segment) return;
    if (enter) {
        _segments.emplace_back(segment);
        // Only the step from empty to one raises the event; a second segment joining is silent.
        if (_segments.size() == 1) _segmentEnter.Invoke();
        return;
    }
    // Removes every entry of this segment, so one that was added twice is gone after a single
    // exit.
    std::erase_if(_segments, [&](const ef::Ref<FormMeshSegment>& s) { return s.Get() == segment; });
    // Restarts the delay, so it runs from the latest exit. A segment that leaves at 0 s and
    // returns at 0.1 s is in the list again when the check runs at 0.15 s, and SegmentOut is not
    // raised.
    StopAllCoroutines();
    StartCoroutine(SegmentOutCheck());
}

void PlayerDetector::FixedUpdate() {
    // Segments destroyed while inside never send their exit.
    if (std::erase_if(_segments, [](const ef::Ref<FormMeshSegment>& s) { return !s; }) > 0)
        StartCoroutine(SegmentOutCheck());
}

ef::Routine PlayerDetector::SegmentOutCheck() {
    co_await ef::WaitForSeconds(SegmentOutDelay);
    if (_segments.empty()) _segmentOut.Invoke();
}

void PlayerDetector::OnTriggerStay(ef::Collider& other) {
    if (other.GetGameObject()->GetLayer() != EnemyTriggerLayer) return;
    _enemyInside = true;
    if (!ReportEnemy(other)) return;
    // The watchdog runs on the shared host: this detector's object is switched off during
    // a slap, and the enemy must still be reported gone.
    CoroutineSupprot::StartSupportCoroutine(this, EnemyOutWatchdog());
}

// Reports a collider on one step and clears the list on the next: step 1 adds it and raises
// CharacterEnter, step 2 finds it and forgets it, step 3 raises the event again. Step 2 still
// returns true, so the watchdog is started on that step too.
bool PlayerDetector::ReportEnemy(ef::Collider& other) {
    auto seen = std::find_if(_enemiesInside.begin(), _enemiesInside.end(),
                             [&](const ef::Ref<ef::Collider>& c) { return c.Get() == &other; });
    if (seen != _enemiesInside.end()) {
        // Seen in this cycle already: start a new one, so the next step reports it again.
        ForgetEnemies();
        return true;
    }
    _enemiesInside.emplace_back(&other);
    ef::GameObject* object = other.GetGameObject();
    if (auto* trigger = object->GetComponent<CharacterTrigger>()) {
        Character* guard = trigger->GetCharacter();
        // A trigger naming anything but a guard is not an enemy the octopus deals with.
        if (!EnemyLink::IsGuard(guard)) return false;
        // Asked anew on each report, so a guard whose state changes while inside passes from one
        // kind of detector to the other.
        const bool grabbable = EnemyLink::GrabAvilable(guard);
        if (_isGrabTriger) {
            if (!grabbable) return false;
        } else if (grabbable) {
            // Forgetting the guard makes the next step examine it afresh instead of taking the
            // already-seen path, so it is reported as soon as it stops being grabbable.
            ForgetEnemies();
            return false;
        }
        _characterEnter.Invoke(guard);
        return true;
    }
    auto* prison = object->GetComponent<IOctopusPrison>();
    // An object on this layer with neither a CharacterTrigger nor a prison still raises the event,
    // with a null character, so subscribers have to expect null.
    _characterEnter.Invoke(prison ? prison->AsCharacter() : nullptr);
    return true;
}

void PlayerDetector::ForgetEnemies() {
    _enemiesInside.clear();
    _enemyInside = false;
}

ef::Routine PlayerDetector::EnemyOutWatchdog() {
    // The shared host can outlive this detector, so after the wait members are reached only
    // through this reference, once it has been checked.
    ef::Ref<PlayerDetector> self(this);
    co_await ef::WaitForSeconds(EnemyOutDelay);
    if (!self) co_return;
    self->ForgetEnemies();
    self->_characterOut.Invoke(nullptr);
}

}  // namespace game
