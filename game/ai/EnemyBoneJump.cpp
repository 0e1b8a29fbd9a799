/*
 * Fills in the start and end of the flight that BodyJump runs, and the early stop. Both endings
 * wake the ragdoll, but only OnJumpEnd pushes the bones and schedules their retirement. A missing
 * ragdoll or bones reference skips just its own part.
 */
#include "game/ai/EnemyBoneJump.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/EnemyBonesController.h"
#include "game/ai/RagdollController.h"

namespace game {

EF_REGISTER_COMPONENT(EnemyBoneJump)

void EnemyBoneJump::Reflect(ef::TypeBuilder<EnemyBoneJump>& t) {
    t.Field("_ragdollController", &EnemyBoneJump::_ragdollController)
        .Field("_enemyBones", &EnemyBoneJump::_enemyBones)
        .Method("SetDeadBones", &EnemyBoneJump::SetDeadBones);
}

void EnemyBoneJump::Stop() {
    // Comes before the ragdoll is woken, so that the script and physics do not both move the body.
    StopAllCoroutines();
    if (RagdollController* ragdoll = _ragdollController.Get()) ragdoll->ActivateRagdoll();
}

void EnemyBoneJump::OnStartJump() {
    if (RagdollController* ragdoll = _ragdollController.Get()) ragdoll->ResetVelocity();
}

void EnemyBoneJump::OnJumpEnd(ef::Transform*) {
    if (RagdollController* ragdoll = _ragdollController.Get()) {
        ragdoll->SetBonesTouchable();
        ragdoll->ActivateRagdoll();
    }
    if (EnemyBonesController* bones = _enemyBones.Get()) {
        const ef::Vector3 from = Body ? Body->GetTransform()->GetPosition() : GetTransform()->GetPosition();
        // The direction is normalized, so a target 0.5 m away and one 3 m away give the same
        // speed, set by ThrowForce alone.
        bones->AddForce(ef::Math::Normalized(TargetPoint() - from) * ThrowForce());
    }
    // The call goes by name, so the string must match the method registered in Reflect.
    Invoke("SetDeadBones", 1.0f);
}

void EnemyBoneJump::SetDeadBones() {
    if (EnemyBonesController* bones = _enemyBones.Get()) bones->SetDeadBones();
}

}  // namespace game
