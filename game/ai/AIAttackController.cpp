/*
 * Fires a guard's gun in a loop split between a routine and an animation event. EnableAggression
 * stores the target and starts the routine, which waits for a valid firing position and the
 * cooldown, triggers the attack animation and ends. OnHitApply then launches the projectiles, sets
 * the next cooldown and starts the routine again while aggression lasts. The weapon type chooses
 * muzzle and pool, so it has to be known before Start looks them up.
 */
#include "game/ai/AIAttackController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "game/ai/AIMovementController.h"
#include "game/ai/IShotEffectsCreator.h"
#include "game/ai/LinerProjectile.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/framework/PoolManager.h"
#include "game/framework/SoundCues.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"

namespace game {

EF_REGISTER_COMPONENT(AIAttackController)

int AIAttackController::_lastProjectileQueue = 0;
int AIAttackController::_shotsFired = 0;
int AIAttackController::_projectilesFired = 0;

void AIAttackController::Reflect(ef::TypeBuilder<AIAttackController>& t) {
    t.Field("_animator", &AIAttackController::_animator)
        .Field("_movementController", &AIAttackController::_movementController)
        .Field("_attackRange", &AIAttackController::_attackRange)
        .Field("_attackAngle", &AIAttackController::_attackAngle)
        .Field("_enemy", &AIAttackController::_enemy)
        .Field("_shootPointShotgun", &AIAttackController::_shootPointShotgun)
        .Field("_shootPointPistol", &AIAttackController::_shootPointPistol)
        .Field("_attackCooldown", &AIAttackController::_attackCooldown)
        .Field("_angles", &AIAttackController::_angles)
        .Method("OnHitApply", &AIAttackController::OnHitApply);
}

void AIAttackController::Report(const std::string& problem) const {
    ef::Log::Error("AIAttackController on '" + GetGameObject()->GetName() + "': " + problem);
}

// Switches the muzzle only. FindPool keeps the first pool it finds, so a type set after that
// leaves the gun on the earlier type's pool.
void AIAttackController::SetWeaponType(EnemyWeaponType type) {
    _weaponType = type;
    _shootPoint = type == EnemyWeaponType::Shotgun ? _shootPointShotgun : _shootPointPistol;
}

void AIAttackController::Start() {
    const bool shotgun = _weaponType == EnemyWeaponType::Shotgun;
    // Covers a gun whose SetWeaponType was never called, or was called while the muzzle field was
    // still unset.
    if (!_shootPoint) _shootPoint = shotgun ? _shootPointShotgun : _shootPointPistol;
    if (shotgun && _angles.empty()) Report("_angles is empty, a shotgun fires no pellets; the guard does not fire");
    if (!_shootPoint) Report(std::string(shotgun ? "_shootPointShotgun" : "_shootPointPistol") + " is not set; the guard does not fire");
    // Only wiring faults count as broken. A missing pool does not, because EnableAggression looks
    // for it again.
    _broken = (shotgun && _angles.empty()) || !_shootPoint;
    FindPool(false);
}

// Finds the pool once and keeps the pointer; later calls return at once. An exception from GetPool
// and a null pool both end as a problem text, so a level without pools does not break Start. The
// text is logged only when asked for, and only the first time: Start looks quietly, the first
// chase reports, later chases stay silent.
bool AIAttackController::FindPool(bool report) {
    if (_projectilesPool) return true;
    const bool shotgun = _weaponType == EnemyWeaponType::Shotgun;
    std::string problem;
    try {
        _projectilesPool = PoolManager::GetPool(shotgun ? PoolType::ShotgunProjectile : PoolType::PistolProjectile);
        if (!_projectilesPool) problem = std::string(shotgun ? "PoolManager._shotgunProjectile" : "PoolManager._pistolProjectile") + " is not set";
    } catch (const std::exception& e) {
        problem = std::string("no projectile pool (") + e.what() + ")";
    }
    if (!_projectilesPool && report && !_reportedPool) {
        _reportedPool = true;
        Report(problem + "; the guard does not fire");
    }
    return _projectilesPool != nullptr;
}

void AIAttackController::EnableAggression(const TargetPositionInfo& targetInfo) {
    _targetInfo = targetInfo;
    _aggressive = true;
    // A gun is only missed once it is needed: a scene without pools (a test room, a
    // prop showcase) holds armed guards quietly until one of them would shoot.
    FindPool(true);
    // Must follow the pool lookup, because the routine returns immediately while the pool is null.
    _aggression.Start();
}

void AIAttackController::DisableAggression() {
    _aggressive = false;
    _aggression.Stop();
}

// Tests run from cheap refusals to the cone. With the default range of 1.5 and factor of 1.2, the
// target must be within 1.5 metres in a straight line and the remaining path under 1.8, which
// rules out a target that is close but behind a wall. The default 45 degree cone allows less than
// 22.5 degrees to either side. Without a player, guard or movement controller, the test that needs
// it is skipped.
bool AIAttackController::AbleToAttack(ef::Vector3 targetPosition) const {
    const Player* player = Player::Instance();
    const PlayerInfo* info = player ? player->Info() : nullptr;
    if (info && info->InSafe()) return false;
    if (const PatrolingEnemy* enemy = _enemy.Get(); enemy && !enemy->IsAlive()) return false;
    const ef::Transform* node = GetTransform();
    const ef::Vector3 toTarget = targetPosition - node->GetPosition();
    const float distance = glm::length(toTarget);
    if (distance > _attackRange) return false;
    const float pathRange = PathRangeFactor * _attackRange;
    const AIMovementController* legs = _movementController.Get();
    if (distance >= pathRange || (legs && legs->GetRemainingDistance() >= pathRange)) return false;
    return ef::Math::Angle(node->Forward(), toTarget) < _attackAngle * 0.5f;
}

bool AIAttackController::ReadyToFire() const { return _targetInfo.Target() && AbleToAttack(_targetInfo.CurrentPosition()); }

// Produces at most one attack per start. The position test is repeated after the cooldown because
// the target may have moved away in the meantime; once it passes, the trigger is set in the same
// step.
ef::Routine AIAttackController::Aggression() {
    if (_broken || !_projectilesPool) co_return;
    while (!ReadyToFire()) co_await ef::NextFrame{};
    while (ef::Time::TimeSinceStart() < _timeNextAttack) co_await ef::WaitForFixedUpdate{};
    while (!ReadyToFire()) co_await ef::NextFrame{};
    if (ef::Animator* animator = _animator.Get()) animator->SetTrigger(ANIMATOR_ATTACK_NAME);
    if (AIMovementController* legs = _movementController.Get()) legs->SetChasingStoppingDistance();
}

// The flat vector has length 1, so its y can be set to the slope towards the target: height
// difference divided by horizontal distance. With the muzzle at 1.5, the target at 0.3 and a reach
// of 4, y is -1.2 / 4 = -0.3, and the shot has dropped 1.2 after 4 metres. Fan pellets turned by
// yaw get the same slope, so they reach that height at the same horizontal distance.
ef::Vector3 AIAttackController::AimDirection(float yaw) const {
    ef::Vector3 flat = ef::Math::Euler({0, yaw, 0}) * GetTransform()->Forward();
    flat.y = 0;
    // A forward axis pointing straight up or down leaves no horizontal part, and normalizing a
    // zero vector would give NaN.
    if (glm::dot(flat, flat) <= 0) return GetTransform()->Forward();
    flat = glm::normalize(flat);
    if (!_targetInfo.Target()) return flat;
    const ef::Vector3 muzzle = _shootPoint->GetPosition();
    const ef::Vector3 target = _targetInfo.CurrentPosition();
    const float reach = std::hypot(target.x - muzzle.x, target.z - muzzle.z);
    // A target almost directly above or below the muzzle would make the slope explode or divide by
    // zero, so the shot stays level.
    if (reach <= 0.01f) return flat;
    return glm::normalize(ef::Vector3{flat.x, (target.y - muzzle.y) / reach, flat.z});
}

// Damage and shot number are written before Charge sends the projectile off, since a pooled
// element may still carry values from its last use.
bool AIAttackController::Launch(float yaw) {
    auto* projectile = dynamic_cast<LinerProjectile*>(_projectilesPool->GetElement());
    if (!projectile) {
        if (!_reportedProjectile) Report("the projectile pool holds no LinerProjectile; the shot is lost");
        _reportedProjectile = true;
        return false;
    }
    projectile->SetDamage(_damage);
    projectile->ProjectileQueue = _lastProjectileQueue;
    projectile->Charge(_shootPoint->GetPosition(), AimDirection(yaw));
    ++_projectilesFired;
    return true;
}

void AIAttackController::OnHitApply() {
    // A release before Start (or with bad level data) has nothing to fire.
    if (_broken || !_projectilesPool || !_shootPoint) return;
    ef::Transform* muzzle = _shootPoint.Get();
    if (_weaponType == EnemyWeaponType::Shotgun) {
        IShotEffectsCreator::Create(ShotEffect::ShothunShootEffect, muzzle->GetPosition(), muzzle->GetRotation());
        // All pellets come from the same pool, so one that fails to launch ends the fan.
        for (float angle : _angles)
            if (!Launch(angle)) break;
    } else {
        Launch(0);
        IShotEffectsCreator::Create(ShotEffect::PistolShootEffect, muzzle->GetPosition(), muzzle->GetRotation());
    }
    SoundCues::Raise(SoundCue::Shot);
    // Raised only after the whole fan is launched, so that its pellets share one number and the
    // next shot gets another.
    ++_lastProjectileQueue;
    ++_shotsFired;
    // Counted from the release, not from the start of the animation: a release at 10.0 seconds
    // with a cooldown of 1 holds the next trigger back until at least 11.0. It has to be set
    // before the routine restarts and reads it.
    _timeNextAttack = ef::Time::TimeSinceStart() + _attackCooldown;
    // A clip already under way when the chase ended still releases its shot, but the
    // gun must not take up firing again for a guard that has calmed down.
    if (_aggressive) _aggression.Start();
    _attacking.Invoke();
}

}  // namespace game
