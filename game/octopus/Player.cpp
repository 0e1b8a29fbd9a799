/*
 * Turns hits on the octopus into lost health, a slow refill or a forced retreat, and passes
 * safe-zone changes on to PlayerInfo. Awake corrects the tunables, fills the health and publishes
 * the instance; Start hooks the level's finish event, and OnDestroy undoes both subscriptions. A
 * hit runs from GetDamage through the health counter to either the ResetHealth coroutine or
 * Movment::MoveBackOnce, and listeners are told in both cases. Once the level has finished, the
 * hidden state is set and later zone changes are dropped.
 */
#include "game/octopus/Player.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/game_controller/LevelController.h"
#include "game/octopus/Movment.h"
#include "game/octopus/PlayerAttackBehaviour.h"
#include "game/octopus/PlayerDetector.h"
#include "game/octopus/PlayerInfo.h"

namespace game {

EF_REGISTER_COMPONENT(Player)

namespace {
// A function-local static is built on first use, so the reference is ready whatever order the
// static initialisers run in.
ef::Ref<Player>& PlayerRef() {
    static ef::Ref<Player> instance;
    return instance;
}
}  // namespace

void Player::Reflect(ef::TypeBuilder<Player>& t) {
    t.Field("_playerAttackBehaviour", &Player::_playerAttackBehaviour)
        .Field("_playerInfo", &Player::_playerInfo)
        .Field("_playerDetector", &Player::_playerDetector)
        .Field("_movment", &Player::_movment)
        .Field("_animator", &Player::_animator)
        .Field("_collectPoint", &Player::_collectPoint)
        .Field("_resetHealthDelay", &Player::_resetHealthDelay)
        .Field("_maxHealth", &Player::_maxHealth)
        .Method("OnButton", &Player::OnButton);
}

Player* Player::Instance() { return PlayerRef().Get(); }

// Must run before Awake copies _maxHealth: a value of 0 would otherwise start the octopus with an
// empty pool.
void Player::CheckFields() {
    const std::string where = "Player on '" + GetGameObject()->GetName() + "': ";
    if (_maxHealth < 1) {
        ef::Log::Error(where + "field _maxHealth must be at least 1, got " + std::to_string(_maxHealth) + "; using 1");
        _maxHealth = 1;
    }
    if (_resetHealthDelay < 0) {
        ef::Log::Error(where + "field _resetHealthDelay must not be negative, got " +
                       std::to_string(_resetHealthDelay) + "; using 0");
        _resetHealthDelay = 0;
    }
    // Without these the octopus still takes hits; it only cannot retreat or hide.
    if (!_movment) ef::Log::Error(where + "field _movment is not set: an emptied health pool cannot pull the tentacle back");
    if (!_playerInfo) ef::Log::Error(where + "field _playerInfo is not set: guards cannot tell whether it hides");
    if (!_playerDetector)
        ef::Log::Error(where + "field _playerDetector is not set: no safe zone is ever left, so no guard sees the octopus");
}

void Player::Awake() {
    CheckFields();
    _currentHeath = _maxHealth;
    if (_playerDetector) {
        _playerDetector->SafeZoneStateChanged().Subscribe({this, &Player::OnSafeZoneStateChanged});
        _subscribedToDetector = true;
    }
    PlayerRef() = ef::Ref<Player>(this);
}

void Player::Start() {
    if (LevelController* level = LevelController::Instance()) {
        level->LevelFinish().Subscribe({this, &Player::OnLevelFinish});
        _subscribedToLevel = true;
    }
}

void Player::OnDestroy() {
    if (_subscribedToDetector && _playerDetector)
        _playerDetector->SafeZoneStateChanged().Unsubscribe({this, &Player::OnSafeZoneStateChanged});
    // The controller is looked up again rather than kept, since it may already be gone when the
    // scene is torn down.
    if (_subscribedToLevel)
        if (LevelController* level = LevelController::Instance())
            level->LevelFinish().Unsubscribe({this, &Player::OnLevelFinish});
    // If another Player has since taken the slot, its registration survives this one's
    // destruction.
    if (PlayerRef().Get() == this) PlayerRef() = nullptr;
}

void Player::OnSafeZoneStateChanged(bool inSafeZone) {
    // Once the level is over the octopus stays hidden, whatever zone the head leaves.
    if (_levelFinished) return;
    if (_playerInfo) _playerInfo->SetSafeZoneState(inSafeZone);
}

void Player::OnLevelFinish() {
    _levelFinished = true;
    if (_playerInfo) _playerInfo->SetSafeZoneState(true);
}

void Player::GetDamage(int damage, int damageQueue) {
    // insert reports false for a number already in the set. Three pellets numbered 7 with damage 1
    // take health from 2 to 1 once; the other two return here.
    if (!_aplayedDamageQueue.insert(damageQueue).second) return;
    GetDamage(damage);
}

void Player::GetDamage(int damage) {
    // A new hit restarts the refill: health only comes back after a quiet spell.
    StopAllCoroutines();
    _currentHeath -= damage;
    if (_currentHeath > 0) {
        _damageRecieved.Invoke(damage);
        StartCoroutine(ResetHealth());
        return;
    }
    // Damage beyond the remaining health is not carried over: a hit of 5 at health 1 of 2 pulls
    // the tentacle back and leaves health at 2. Health is restored before the event, so listeners
    // already read the full value.
    if (_movment) _movment->MoveBackOnce();
    _currentHeath = _maxHealth;
    _damageRecieved.Invoke(damage);
}

ef::Routine Player::ResetHealth() {
    // The wait comes before each point. With a delay of 3 and health 1 of 3, points return about 3
    // and 6 seconds after the hit.
    while (_currentHeath < _maxHealth) {
        co_await ef::WaitForSeconds(_resetHealthDelay);
        ++_currentHeath;
    }
}

void Player::OnButton() {
    if (_animator) _animator->SetTrigger(PressButtonParameter);
}

ef::Transform* Player::CollectPoint() const { return _collectPoint ? _collectPoint.Get() : GetTransform(); }

PlayerInfo* Player::Info() const { return _playerInfo.Get(); }

ef::Vector3 Player::BodyDirection() const {
    return (_movment ? _movment->GetTransform() : GetTransform())->Forward();
}

bool Player::IsRedyToAction() const { return !_playerAttackBehaviour || _playerAttackBehaviour->IsRedyToAction(); }

}  // namespace game
