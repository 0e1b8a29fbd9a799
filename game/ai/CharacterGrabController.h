#pragma once
// The guard's side of being grabbed, carried and thrown: it glides onto the octopus's
// grab point and stays glued there, then flies the scripted arc at a target or is
// pushed off as a ragdoll. Whether the guard can be grabbed at all depends on the alert
// level of its current state, as the level says.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ai/ICharacterGrabController.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/FOVMaterial.h"

namespace ef {
class Animator;
}

namespace game {

class AIStatesManager;
class EnemyBoneJump;
class EnemyBonesController;
class GrabTentacle;
class RagdollController;

class CharacterGrabController : public ef::Behaviour, public ICharacterGrabController {
    EF_COMPONENT(CharacterGrabController, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CharacterGrabController>& t);

    static constexpr const char* _grab1Parameter = "Grab1";
    static constexpr const char* _grab2Parameter = "Grab2";

    /// The grabbable flag of the current state's alert level; a guard without a running
    /// state counts as calm, an alert level the table does not list as not grabbable.
    bool GrabAvilable() const override;
    void Grab(ef::Transform* grabPoint, bool grab1) override;
    void Throw(ef::Transform* target) override;
    void Push(ef::Vector3 direction) override;

    ef::Ref<AIStatesManager> _aiStatesManager;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<GrabTentacle> _grab1Tentacle;
    ef::Ref<GrabTentacle> _grab2Tentacle;
    ef::Ref<RagdollController> _ragdollController;
    ef::Ref<EnemyBoneJump> _enemyBoneJump;
    ef::Ref<EnemyBonesController> _enemyBonesController;
    SerializableDictionary<FOVMaterial, bool> _grabAvlibaleStates;
    float _durationOfMoveToEndPoint = 0.2f;  ///< seconds to glide onto the grab point

private:
    /// On the shared host: the bones are untouchable for 0.1 s after the throw, so the
    /// body does not strike what it leaves from.
    static ef::Routine TouchPause(ef::Ref<RagdollController> ragdoll);
    void LetGo();
    void HideTentacles();
};

}  // namespace game
