#pragma once
// The switch between a guard's animated body and its ragdoll. While alive the bones are
// kinematic triggers that the animator moves; as a ragdoll the animator stops and every
// bone is a free rigid body held to its parent by the bone's joint.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/IRagdollController.h"
#include "game/framework/CustomBehaviour.h"

namespace ef {
class Animator;
}

namespace game {

class RagdolledBone;

class RagdollController : public CustomBehaviour, public IRagdollController {
    EF_COMPONENT(RagdollController, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<RagdollController>& t);

    /// Collects the bones below this object (active ones, in hierarchy order); the first
    /// bone's layer becomes the default layer.
    void LateAwake() override;
    /// Development key R: every guard of the level goes limp.
    void Update() override;

    void ActivateRagdoll() override;
    void DeactivateRagdoll();
    /// Every bone that is not ignored back on the default layer, or on the untouchable one.
    void SetBonesTouchable();
    void SetBonesUntouchable();
    void ResetVelocity();

    const std::vector<ef::Ref<RagdolledBone>>& RagdolledBones();
    int DefaultLayer() const { return _defaultLayer; }

    ef::Ref<ef::Animator> _animator;
    int _untouchableLayer = 19;  ///< layer of the bones right after a throw

private:
    void CollectBones();
    void SetBonesLayer(int layer);

    int _defaultLayer = 21;
    std::vector<ef::Ref<RagdolledBone>> _ragdolledBones;
    bool _collected = false;
};

}  // namespace game
