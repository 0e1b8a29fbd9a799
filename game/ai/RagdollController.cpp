#include "game/ai/RagdollController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "game/ai/RagdolledBone.h"

namespace game {

EF_REGISTER_COMPONENT(RagdollController)

void RagdollController::Reflect(ef::TypeBuilder<RagdollController>& t) {
    t.Field("_animator", &RagdollController::_animator).Field("_untouchableLayer", &RagdollController::_untouchableLayer);
}

namespace {

// Whether `bone` is switched on itself and on every object up to `root`: the roster holds
// whole guards inactive at start-up, which must not hide their bones, while a gun the
// weapon set-up has hidden is no bone of this guard.
bool ActiveBelow(const ef::GameObject* bone, const ef::GameObject* root) {
    for (ef::Transform* t = bone->GetTransform(); t; t = t->GetParent()) {
        const ef::GameObject* object = t->GetGameObject();
        if (object == root) return true;
        if (!object->ActiveSelf()) return false;
    }
    return true;
}

}  // namespace

void RagdollController::LateAwake() {
    CollectBones();
    // The guard's bones, body and trigger volumes overlap each other all the time; only
    // what other objects meet of them matters (a ragdoll's limbs still collide).
    ef::Physics::IgnoreTriggerPairsWithin(GetGameObject());
}

void RagdollController::CollectBones() {
    if (_collected) return;
    _collected = true;
    for (RagdolledBone* bone : GetGameObject()->GetComponentsInChildren<RagdolledBone>(true))
        if (ActiveBelow(bone->GetGameObject(), GetGameObject())) _ragdolledBones.emplace_back(bone);
    if (!_ragdolledBones.empty()) _defaultLayer = _ragdolledBones.front()->GetGameObject()->GetLayer();
}

const std::vector<ef::Ref<RagdolledBone>>& RagdollController::RagdolledBones() {
    CollectBones();
    return _ragdolledBones;
}

void RagdollController::Update() {
    if (ef::Input::GetKeyDown("R")) ActivateRagdoll();
}

void RagdollController::ActivateRagdoll() {
    if (ef::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    for (const auto& bone : RagdolledBones())
        if (bone) bone->ActivateRagdoll();
}

void RagdollController::DeactivateRagdoll() {
    if (ef::Animator* animator = _animator.Get()) animator->SetEnabled(true);
    for (const auto& bone : RagdolledBones())
        if (bone) bone->DeactivateRagdoll();
}

void RagdollController::SetBonesLayer(int layer) {
    for (const auto& bone : RagdolledBones())
        if (bone && !bone->IgnroeForce()) bone->GetGameObject()->SetLayer(layer);
}

void RagdollController::SetBonesTouchable() { SetBonesLayer(_defaultLayer); }
void RagdollController::SetBonesUntouchable() { SetBonesLayer(_untouchableLayer); }

void RagdollController::ResetVelocity() {
    for (const auto& bone : RagdolledBones())
        if (bone) bone->ResetVelocity();
}

}  // namespace game
