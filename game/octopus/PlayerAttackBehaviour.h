#pragma once
// The octopus's hand, on the tentacle head: turns what the head's detectors and forward
// ray report into grabs, throws and slaps.
//
//   Ready --grab a guard or prop--> Grabbing (0.5 s) --> Holding (up to _forcedThrowDeley)
//     Holding --an enemy in front--> Throwing (targeted) --Throw() event--> Ready
//     Holding --nothing came-------> thrown straight ahead at the Throw() event --> Ready
//   Ready --a guard that cannot be grabbed, or the prison, in a trigger--> Slapping
//     (the slap animation's events switch the damage triggers on and off)
//
// A guard grab holds off further grabs for 10 s (until the release), a prop grab for
// 0.2 s; nothing is grabbed while a throw, targeted or not, waits for its release, and
// every release allows the next grab 0.2 s later. A guard is only taken when the
// head sees it (the raycaster's line-of-sight test).
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/InterfaceRef.h"

namespace ef {
class Animator;
}

namespace game {

class Character;
class IThrowable;
class PlayerDamageTrigger;
class PlayerDetector;
class ToEnemyRaycaster;

class PlayerAttackBehaviour : public ef::Behaviour {
    EF_COMPONENT(PlayerAttackBehaviour, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<PlayerAttackBehaviour>& t);

    static constexpr const char* GrabParameter = "Grab";
    static constexpr const char* CastForwardParameter = "Cast Forward";
    static constexpr const char* AttackingParameter = "Attacking";
    static constexpr const char* AttackLeftParameter = "Attack Left";
    /// While this clip plays no guard is grabbed.
    static constexpr const char* SlapClipName = "Armature_Attack2";
    static constexpr const char* ThrowMessage = "Haptics throw";
    static constexpr float GrabbingTime = 0.5f;        ///< seconds before a carried object may be thrown
    static constexpr float GuardGrabPause = 10.0f;     ///< seconds a guard grab holds off the next grab
    static constexpr float ShortPause = 0.2f;          ///< after a prop grab and after a release

    /// Nothing is held or under way.
    bool IsRedyToAction() const { return _isRedyToAction; }
    bool IsAttacking() const { return _attacking; }
    /// A guard or a prop is carried (grabbed and not yet released).
    bool IsCarrying() const { return _grabbedEnemy || _grabbedThrowable; }
    /// A guard is carried (as opposed to a prop).
    bool IsCarryingEnemy() const { return static_cast<bool>(_grabbedEnemy); }
    // Counts since the scene began, for the state dump.
    int GrabCount() const { return _grabs; }
    int ThrowCount() const { return _throws; }
    int SlapCount() const { return _slaps; }

    // Animation events (relayed by PlayerAnimationHandler).
    /// Releases the carried object at its target, or straight ahead without one.
    void Throw();
    void SetAttackTrue();
    void SetAttackFalse();
    void StartAttack();
    void EndAttack();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tunables, set in the scene.
    ef::Ref<PlayerDetector> _playerAttackTrigger;
    ef::Ref<PlayerDetector> _playerGrabTrigger;
    ef::Ref<ef::Animator> _animator;
    std::vector<ef::Ref<PlayerDamageTrigger>> _playerDamageTriggers;
    ef::Ref<ef::Transform> _grab1Point;  ///< carry point of the first guard pose
    ef::Ref<ef::Transform> _grab2Point;  ///< carry point of the second guard pose
    ef::Ref<ef::Transform> _grab3Point;  ///< carry point of props
    ef::Ref<ToEnemyRaycaster> _toEnemyRaycaster;
    float _forcedThrowDeley = 1;         ///< seconds to wait for a target before throwing straight ahead
    float _nonTargetThrowForce = 10;     ///< metres per second of an untargeted throw
    float _hitForce = 10;                ///< handed to every damage trigger

private:
    bool CheckInteractCharacterAvilbale(Character* character) const;
    void OnCharacterEnter(Character* character);
    void OnCharacterOut(Character* character);
    void OnThrowableEnter(IThrowable* throwable);
    void OnEnemyInFront(Character* character);
    void GrabGuard(IThrowable* guard);
    void Slap(Character* character);
    ef::Routine ThrowGrabbedDelayed();
    void ThrowAnimation();
    void ResetAfterRelease();
    bool SlapClipPlaying() const;
    bool IsLeftOfHead(const ef::Vector3& point) const;
    void SetDamageTriggersActive(bool value);
    void SetGrabTriggerActive(bool value);
    void SetAnimatorTrigger(const char* name);
    void SetAnimatorBool(const char* name, bool value);
    void Subscribe(bool subscribe);
    static bool IsPrison(Character* character);
    static double Now();

    InterfaceRef<IThrowable> _grabbedEnemy;
    ef::Ref<ef::Component> _targetEnemy;
    bool _isDirectionThrow = false;
    InterfaceRef<IThrowable> _grabbedThrowable;
    double _timeNextInteract = 0;
    bool _isReadyToThrowEnemy = false;
    bool _isReadyToThrowGrabbed = false;
    bool _isThrowing = false;
    bool _isEnemyGrabbed = false;
    bool _isGrabbed = false;
    bool _isGrabbing = false;
    bool _enemyGrabbed = false;
    bool _isRedyToAction = true;
    bool _attacking = false;
    bool _subscribed = false;
    int _grabs = 0;
    int _throws = 0;
    int _slaps = 0;
};

}  // namespace game
