#pragma once
// The scripted throw of a guard's body: the hips fly the arc with the limbs hanging from
// them as a ragdoll, then the whole body is handed to physics, pushed on toward the
// target, and its bones are spent a second later.
#include "engine/core/Ref.h"
#include "game/ai/BodyJump.h"
#include "game/ai/IEnemyBoneJump.h"

namespace game {

class EnemyBonesController;
class RagdollController;

class EnemyBoneJump : public BodyJump, public IEnemyBoneJump {
    EF_COMPONENT(EnemyBoneJump, BodyJump)
public:
    static void Reflect(ef::TypeBuilder<EnemyBoneJump>& t);

    /// Ends the flight and lets the body fall as a ragdoll.
    void Stop() override;
    /// Delayed call, one second after the flight: the bones judge no more impacts.
    void SetDeadBones();

    ef::Ref<RagdollController> _ragdollController;
    ef::Ref<EnemyBonesController> _enemyBones;

protected:
    void OnStartJump() override;
    void OnJumpEnd(ef::Transform* target) override;
};

}  // namespace game
