#pragma once
// An armed guard as a whole, on the guard's root object. It delegates almost everything
// to its sibling components (state machine, grab controller, ragdoll, body jump, pointer,
// AI clean-up) and is the door through which its death reaches the roster.
//
// Any hit kills a guard: there is no health pool. Death (grab or impact) removes it
// from the roster; applying the damage (the impact that counts as the kill) counts the
// kill and alarms the guards and cameras around the body.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/Enemy.h"
#include "game/framework/IThrowable.h"

namespace ef {
class Animator;
class Collider;
}  // namespace ef

namespace game {

class EnemyDestroyer;
class RagdolledBone;
class IAIStatesManager;
class IArrow;
class ICharacterGrabController;
class IEnemyBoneJump;
class IRagdollController;
struct TargetPositionInfo;

class PatrolingEnemy : public Enemy, public IThrowable {
    EF_COMPONENT(PatrolingEnemy, Enemy)
public:
    static void Reflect(ef::TypeBuilder<PatrolingEnemy>& t);

    /// While true the flying body hurts the guards it touches.
    bool IsDamagable() const { return _isDamagable; }
    /// Hips position when the body was thrown or pushed; hit directions start here.
    ef::Vector3 StartPoint() const { return _startPoint; }
    /// Impacts on the bones count only while true.
    bool IsRedyToGetDamage() const { return _isRedyToGetDamage; }

    /// The hips' world position: the guard's position for every distance test.
    ef::Vector3 Postion() const;
    ef::Transform* Hips() const;
    /// The state machine (a component implementing IAIStatesManager), or null.
    IAIStatesManager* StatesManager() const;
    IAIStatesManager* AIStatesManager() const { return StatesManager(); }
    IArrow* Arrow() const;
    /// Alive and its alert level lets the octopus grab it.
    bool GrabAvilable() const;

    void Alarm(const TargetPositionInfo& targetPositionInfo);
    void ApplyDamage() override;
    /// Any amount kills, 0 included: ragdoll, then death.
    void GetDamage(int damage) override;
    using Character::GetDamage;
    void StopJump();

    // IThrowable
    void Grab(ef::Transform* grabPoint, bool grab1) override;
    void Throw(ef::Transform* target) override;
    void Push(ef::Vector3 direction) override;
    ef::Collider* GetCollider() override { return _collider.Get(); }

    void Start() override;

    // Tunables, set in the scene. The component references typed ef::Component name
    // components that implement the matching interface (IArrow, ICharacterGrabController,
    // IRagdollController, IEnemyBoneJump, IAIStatesManager).
    ef::Ref<ef::Component> _arrow;
    ef::Ref<ef::Component> _characterGrabController;
    ef::Ref<ef::Component> _ragdollController;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::Component> _enemyBonesController;
    ef::Ref<ef::Component> _enemyBoneJump;
    std::vector<ef::Ref<RagdolledBone>> _weapons;
    ef::Ref<ef::Collider> _trigger;
    ef::Ref<EnemyDestroyer> _enemyDestroyer;
    ef::Ref<ef::Transform> _hips;
    ef::Ref<ef::Component> _aiStatesManager;
    ef::Ref<ef::Collider> _collider;
    float _dropWeaponForce = 0;  ///< metres per second given to each dropped weapon piece

protected:
    /// In this order: the death itself (flag, Die), pointer off, AI parts removed, no more
    /// impacts until thrown, weapons dropped, out of the roster. Once per guard.
    void CallDie() override;

private:
    void DropWeapon();
    void DropPiece(RagdolledBone& piece);
    ICharacterGrabController* GrabController() const;
    IRagdollController* Ragdoll() const;
    void ActivateRagdoll();
    void MarkFlying();

    bool _isDamagable = false;
    ef::Vector3 _startPoint{0.0f};
    bool _isRedyToGetDamage = true;
};

}  // namespace game
