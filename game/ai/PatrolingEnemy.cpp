/*
 * Carries a guard from joining the roster to its death and its use as a thrown body. Damage and
 * grabs both lead to CallDie, which runs its steps once and closes the guard to impacts; Throw and
 * Push open it again and record where the flight began. Sibling components are reached through
 * interface lookups that may yield null, so a guard lacking one skips that step and carries on
 * with the rest.
 */
#include "game/ai/PatrolingEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyDestroyer.h"
#include "game/ai/IAIStatesManager.h"
#include "game/ai/IArrow.h"
#include "game/ai/ICharacterGrabController.h"
#include "game/ai/IEnemyBoneJump.h"
#include "game/ai/IRagdollController.h"
#include "game/ai/RagdolledBone.h"
#include "game/ai/RandomPoint.h"
#include "game/framework/TrashCollector.h"

namespace game {

EF_REGISTER_COMPONENT(PatrolingEnemy)

void PatrolingEnemy::Reflect(ef::TypeBuilder<PatrolingEnemy>& t) {
    t.Field("_arrow", &PatrolingEnemy::_arrow)
        .Field("_characterGrabController", &PatrolingEnemy::_characterGrabController)
        .Field("_ragdollController", &PatrolingEnemy::_ragdollController)
        .Field("_animator", &PatrolingEnemy::_animator)
        .Field("_enemyBonesController", &PatrolingEnemy::_enemyBonesController)
        .Field("_enemyBoneJump", &PatrolingEnemy::_enemyBoneJump)
        .Field("_weapons", &PatrolingEnemy::_weapons)
        .Field("_trigger", &PatrolingEnemy::_trigger)
        .Field("_enemyDestroyer", &PatrolingEnemy::_enemyDestroyer)
        .Field("_hips", &PatrolingEnemy::_hips)
        .Field("_aiStatesManager", &PatrolingEnemy::_aiStatesManager)
        .Field("_collider", &PatrolingEnemy::_collider)
        .Field("_dropWeaponForce", &PatrolingEnemy::_dropWeaponForce)
        .Method("StopJump", &PatrolingEnemy::StopJump);
}

namespace {

template <class I>
I* As(const ef::Ref<ef::Component>& ref) {
    // The interfaces are not bases of ef::Component, so this is a cross-cast checked at run time.
    // An unset reference and a component of the wrong kind both give null, which is why callers
    // test the result.
    return dynamic_cast<I*>(ref.Get());
}

}  // namespace

ef::Transform* PatrolingEnemy::Hips() const {
    ef::Transform* hips = _hips.Get();
    // Never null for want of hips: the root stands in, at the cost of less exact distances once
    // the body leaves it.
    return hips ? hips : GetTransform();
}

ef::Vector3 PatrolingEnemy::Postion() const { return Hips()->GetPosition(); }

IAIStatesManager* PatrolingEnemy::StatesManager() const { return As<IAIStatesManager>(_aiStatesManager); }
IArrow* PatrolingEnemy::Arrow() const { return As<IArrow>(_arrow); }
ICharacterGrabController* PatrolingEnemy::GrabController() const {
    return As<ICharacterGrabController>(_characterGrabController);
}
IRagdollController* PatrolingEnemy::Ragdoll() const { return As<IRagdollController>(_ragdollController); }

bool PatrolingEnemy::GrabAvilable() const {
    ICharacterGrabController* grab = GrabController();
    return grab && grab->GrabAvilable() && IsAlive();
}

void PatrolingEnemy::Start() {
    if (!_hips)
        ef::Log::Error("Guard '" + GetGameObject()->GetName() +
                       "': PatrolingEnemy._hips is not set; distances are measured from the guard's root");
    if (EnemiesManager* roster = EnemiesManager::Instance()) roster->AddEnemy(this);
    else ef::Log::Error("Guard '" + GetGameObject()->GetName() + "': no EnemiesManager in the scene; the guard is not in any roster");
    if (IArrow* arrow = Arrow()) {
        // Init comes before the target is set; the pointer follows the guard's root, not its hips.
        arrow->Init();
        arrow->SetTarget(GetTransform());
    }
}

void PatrolingEnemy::Alarm(const TargetPositionInfo& targetPositionInfo) {
    if (IAIStatesManager* states = StatesManager()) states->ForceGoingToCheckState(targetPositionInfo);
}

void PatrolingEnemy::ApplyDamage() {
    Character::ApplyDamage();
    // Stops the body jump before the roster is told of the kill.
    StopJump();
    if (EnemiesManager* roster = EnemiesManager::Instance()) roster->ApplyDamageEnemy(this);
}

// The amount is ignored. The ragdoll is requested even for a guard already dead, such as one
// thrown after a grab, while CallDie returns early for it.
void PatrolingEnemy::GetDamage(int) {
    ActivateRagdoll();
    CallDie();
}

void PatrolingEnemy::StopJump() {
    if (auto* jump = As<IEnemyBoneJump>(_enemyBoneJump)) jump->Stop();
}

void PatrolingEnemy::CallDie() {
    // Keeps the steps below to one run per guard, so a grabbed guard that later hits a wall does
    // not drop its weapons or leave the roster again.
    if (!IsAlive()) return;
    Character::CallDie();
    if (IArrow* arrow = Arrow()) arrow->Deactivate();
    if (EnemyDestroyer* destroyer = _enemyDestroyer.Get()) destroyer->Remove();
    // A body being carried must not take impacts; Throw or Push sets this back to true.
    _isRedyToGetDamage = false;
    DropWeapon();
    if (EnemiesManager* roster = EnemiesManager::Instance()) roster->RemoveEnemy(this);
}

void PatrolingEnemy::DropWeapon() {
    // Only the guns in the hands fall: the models hidden by the weapon set-up stay hidden.
    for (const auto& ref : _weapons)
        if (RagdolledBone* piece = ref.Get(); piece && piece->GetGameObject()->ActiveInHierarchy()) DropPiece(*piece);
}

void PatrolingEnemy::DropPiece(RagdolledBone& piece) {
    // Moved out of the guard's hierarchy so the piece no longer follows the body. Without a trash
    // node it stays where it is and still falls.
    if (ef::Transform* trash = TrashCollector::Node()) piece.GetTransform()->SetParent(trash, true);
    piece.ActivateRagdoll();
    // One random direction serves both as the line of flight and as the spin axis, so with a force
    // of 3 both vectors have length 3.
    ef::Vector3 direction = RandomPoint::OnUnitSphere();
    if (ef::Rigidbody* body = piece.Rigidbody()) {
        body->SetVelocity(direction * _dropWeaponForce);
        body->SetAngularVelocity(direction * _dropWeaponForce);
    }
}

void PatrolingEnemy::ActivateRagdoll() {
    if (IRagdollController* ragdoll = Ragdoll()) ragdoll->ActivateRagdoll();
}

void PatrolingEnemy::MarkFlying() {
    _isDamagable = true;
    // Taken before the body is set moving, since hit directions are measured from here.
    _startPoint = Postion();
}

void PatrolingEnemy::Grab(ef::Transform* grabPoint, bool grab1) {
    // Death comes first: it takes the guard off the roster and shuts out impacts before the grab
    // controller takes the body.
    CallDie();
    if (ICharacterGrabController* grab = GrabController()) grab->Grab(grabPoint, grab1);
    _isDamagable = true;
}

void PatrolingEnemy::Throw(ef::Transform* target) {
    MarkFlying();
    if (ICharacterGrabController* grab = GrabController()) grab->Throw(target);
    // Reopens the guard to impacts that CallDie shut out at the grab, so the landing can count as
    // the kill.
    _isRedyToGetDamage = true;
}

// Does not call CallDie: a guard pushed while alive stays alive until an impact reaches GetDamage.
void PatrolingEnemy::Push(ef::Vector3 direction) {
    MarkFlying();
    ActivateRagdoll();
    _isRedyToGetDamage = true;
    if (ICharacterGrabController* grab = GrabController()) grab->Push(direction);
}

}  // namespace game
