#pragma once
// A guard's gun. While the guard chases, a routine waits until the octopus is in range
// and in front, then for the cooldown, then checks again and starts the shooting clip;
// the clip's release event (relayed by HitApplyHandler) fires the shot: projectiles from
// the level's pool of this gun's type, one straight ahead for a pistol, one per fan
// angle for a shotgun, all carrying one shot number so the octopus is hurt once per
// shot. Shot numbers come from one counter shared by every guard for the whole run.
//
// Bad level data (no pool of the gun's type, a shotgun without fan angles, a missing
// muzzle) is reported once, naming the guard and field; the guard then chases without
// firing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/IAIAttackController.h"
#include "game/ai/TargetPositionInfo.h"
#include "game/framework/CustomCoroutine.h"
#include "game/framework/Handlers.h"

namespace ef {
class Animator;
}

namespace game {

class AIMovementController;
class IPool;
class LinerProjectile;
class PatrolingEnemy;

class AIAttackController : public ef::Behaviour, public IAIAttackController {
    EF_COMPONENT(AIAttackController, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AIAttackController>& t);

    static constexpr const char* ANIMATOR_ATTACK_NAME = "Attack";
    /// Both the straight distance and the path must be below range × this.
    static constexpr float PathRangeFactor = 1.2f;

    /// Raised after every shot (the chase stands for a while).
    SimpleHandler::Access& Attacking() { return _attacking; }

    void SetWeaponType(EnemyWeaponType type) override;
    void SetDamage(int damage) override { _damage = damage; }
    EnemyWeaponType WeaponType() const { return _weaponType; }

    /// The chase begins: fire at `targetInfo` whenever possible.
    void EnableAggression(const TargetPositionInfo& targetInfo);
    void DisableAggression();
    bool IsAggressive() const { return _aggression.IsProcessing(); }
    /// The firing test: octopus out of safe zones, guard alive, in range both straight
    /// and along the path, and inside the firing cone.
    bool AbleToAttack(ef::Vector3 targetPosition) const;
    /// The shot itself, at the shooting clip's release.
    void OnHitApply();

    /// Checks the level data and looks up the pool of this gun's type (a missing pool
    /// is reported when the chase first needs the gun).
    void Start() override;

    /// The next shot number, shared by all guards.
    static int LastProjectileQueue() { return _lastProjectileQueue; }
    /// Shots fired and their projectiles since the run began (for the state dump).
    static int ShotsFired() { return _shotsFired; }
    static int ProjectilesFired() { return _projectilesFired; }

    /// Not raised by the gun itself; the chase listens to it (see ChasingState).
    SimpleHandler HitTarget;

    // Tunables.
    ef::Ref<ef::Animator> _animator;
    ef::Ref<AIMovementController> _movementController;
    float _attackRange = 1.5f;  ///< metres
    float _attackAngle = 45;    ///< degrees, the whole firing cone
    ef::Ref<PatrolingEnemy> _enemy;
    ef::Ref<ef::Transform> _shootPointShotgun;
    ef::Ref<ef::Transform> _shootPointPistol;
    float _attackCooldown = 1;      ///< seconds from one release to the next start
    std::vector<float> _angles;     ///< shotgun fan, degrees about the vertical

private:
    ef::Routine Aggression();
    /// One projectile from the pool, numbered and charged along the forward axis turned
    /// `yaw` degrees; false when the pool gave something that cannot fly.
    bool Launch(float yaw);
    /// The forward axis turned `yaw` degrees about the vertical, dipped to meet the
    /// target's height where the target stands (shots would fly over the low octopus
    /// otherwise).
    ef::Vector3 AimDirection(float yaw) const;
    bool ReadyToFire() const;
    /// The pool of this gun's type from the level's PoolManager, once found; with
    /// `report`, a missing one is named once.
    bool FindPool(bool report);
    void Report(const std::string& problem) const;

    SimpleHandler _attacking;
    double _timeNextAttack = 0;
    TargetPositionInfo _targetInfo;
    ef::Ref<ef::Transform> _shootPoint;
    CustomCoroutine<> _aggression{this, &AIAttackController::Aggression};
    IPool* _projectilesPool = nullptr;
    int _damage = 1;
    EnemyWeaponType _weaponType = EnemyWeaponType::Pistol;
    bool _broken = false;      ///< bad level data: the gun never fires
    bool _aggressive = false;  ///< between EnableAggression and DisableAggression
    mutable bool _reportedProjectile = false;
    bool _reportedPool = false;

    static int _lastProjectileQueue;
    static int _shotsFired;
    static int _projectilesFired;
};

}  // namespace game
