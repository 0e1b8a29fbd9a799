/*
 * Builds the bone listeners once, in whichever start phase arrives first, and afterwards acts on
 * the body through two lists. AddForce walks the ragdoll's own bones, while SetDeadBones walks the
 * listeners made here. Until MakeBones has run, both do nothing.
 */
#include "game/ai/EnemyBonesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/EnemyBone.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/RagdollController.h"
#include "game/ai/RagdolledBone.h"

namespace game {

EF_REGISTER_COMPONENT(EnemyBonesController)

void EnemyBonesController::Reflect(ef::TypeBuilder<EnemyBonesController>& t) {
    t.Field("_enemy", &EnemyBonesController::_enemy)
        .Field("_hitForce", &EnemyBonesController::_hitForce)
        .Field("_deadBoneLayer", &EnemyBonesController::_deadBoneLayer)
        .Method("SetDeadBones", &EnemyBonesController::SetDeadBones);
}

void EnemyBonesController::LateStart() { MakeBones(); }

void EnemyBonesController::Start() { MakeBones(); }

void EnemyBonesController::MakeBones() {
    if (_bonesMade) return;
    // Set before anything can fail, so a second start phase neither adds a second set of listeners
    // nor repeats the error.
    _bonesMade = true;
    _ragdollController = GetComponent<RagdollController>();
    if (!_ragdollController) {
        ef::Log::Error("EnemyBonesController on '" + GetGameObject()->GetName() +
                       "': no RagdollController on the same object; the guard's bones judge no impacts");
        return;
    }
    const auto& bones = _ragdollController->RagdolledBones();
    // Sized for the whole ragdoll so that slot i belongs to bone i. With 13 bones and the one at
    // index 11 ignored, slots 0 to 10 are filled and 11 and 12 stay empty.
    _enemyBones.assign(bones.size(), nullptr);
    for (size_t i = 0; i < bones.size(); ++i) {
        RagdolledBone* bone = bones[i].Get();
        // An empty entry ends the loop just as an ignored bone does, so the order of the ragdoll's
        // list matters.
        if (!bone || bone->IgnroeForce()) break;
        auto* listener = bone->GetGameObject()->AddComponent<EnemyBone>();
        listener->SetEnemy(_enemy.Get());
        listener->SetBonesController(this);
        _enemyBones[i] = listener;
    }
}

void EnemyBonesController::AddForce(ef::Vector3 direction) {
    if (!_ragdollController) return;
    // Unlike MakeBones, this skips an ignored bone and goes on, so a bone listed after it is still
    // pushed.
    for (const auto& bone : _ragdollController->RagdolledBones())
        if (bone && !bone->IgnroeForce()) bone->AddForce(direction);
}

void EnemyBonesController::SetDeadBones() {
    for (const auto& bone : _enemyBones)
        if (bone) bone->SetLayer(_deadBoneLayer);
}

}  // namespace game
