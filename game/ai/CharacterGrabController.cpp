/*
 * Takes a guard through a grab and its release. Grab plays the feedback and starts a glide onto
 * the grab point; Throw and Push both end that glide through LetGo, detach the guard from its
 * parent and hide the tentacles. They differ in what moves the body next: a scripted jump at a
 * target, or a force on the bones. The glide runs as a coroutine on this component, so stopping
 * all coroutines here is what frees the guard.
 */
#include "game/ai/CharacterGrabController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/EnemyBoneJump.h"
#include "game/ai/EnemyBonesController.h"
#include "game/ai/GrabPointGlide.h"
#include "game/ai/GrabTentacle.h"
#include "game/ai/RagdollController.h"
#include "game/framework/CoroutineSupprot.h"
#include "game/framework/SoundCues.h"
#include "game/framework/TrashCollector.h"
#include "game/game_controller/VibrateController.h"

namespace game {

EF_REGISTER_COMPONENT(CharacterGrabController)

void CharacterGrabController::Reflect(ef::TypeBuilder<CharacterGrabController>& t) {
    t.Field("_aiStatesManager", &CharacterGrabController::_aiStatesManager)
        .Field("_animator", &CharacterGrabController::_animator)
        .Field("_grab1Tentacle", &CharacterGrabController::_grab1Tentacle)
        .Field("_grab2Tentacle", &CharacterGrabController::_grab2Tentacle)
        .Field("_ragdollController", &CharacterGrabController::_ragdollController)
        .Field("_enemyBoneJump", &CharacterGrabController::_enemyBoneJump)
        .Field("_enemyBonesController", &CharacterGrabController::_enemyBonesController)
        .Field("_grabAvlibaleStates", &CharacterGrabController::_grabAvlibaleStates)
        .Field("_durationOfMoveToEndPoint", &CharacterGrabController::_durationOfMoveToEndPoint);
}

// With only Calm listed as true, a guard without a current state can be grabbed, while one at any
// other alert level cannot.
bool CharacterGrabController::GrabAvilable() const {
    const AIStatesManager* states = _aiStatesManager.Get();
    const AIState* current = states ? states->CurrentState() : nullptr;
    const FOVMaterial level = current ? current->AppropriateFOVMaterial() : FOVMaterial::Calm;
    return _grabAvlibaleStates.ContainsKey(level) && _grabAvlibaleStates[level];
}

void CharacterGrabController::Grab(ef::Transform* grabPoint, bool grab1) {
    if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
    ef::Log::Info("Haptics enemy grab");
    SoundCues::Raise(SoundCue::Grab);
    if (ef::Animator* animator = _animator.Get()) animator->SetTrigger(grab1 ? _grab1Parameter : _grab2Parameter);
    if (GrabTentacle* tentacle = (grab1 ? _grab1Tentacle : _grab2Tentacle).Get()) tentacle->Show(0);
    // Checked only after the feedback, so without a grab point the vibration, sound, animation and
    // tentacle still happen and just the glide is skipped.
    if (!grabPoint) {
        ef::Log::Error("CharacterGrabController on '" + GetGameObject()->GetName() +
                       "': Grab was given no grab point; the guard stays where it is");
        return;
    }
    // An earlier glide must end first, or two coroutines would move the same transform.
    StopAllCoroutines();
    StartCoroutine(GrabPointGlide::MoveOnto(GetTransform(), grabPoint, _durationOfMoveToEndPoint));
}

// Holds the reference by value and tests it again after the wait, since the ragdoll may be
// destroyed in the meantime.
ef::Routine CharacterGrabController::TouchPause(ef::Ref<RagdollController> ragdoll) {
    if (ragdoll) ragdoll->SetBonesUntouchable();
    co_await ef::WaitForSeconds(0.1f);
    if (ragdoll) ragdoll->SetBonesTouchable();
}

void CharacterGrabController::LetGo() {
    StopAllCoroutines();
    if (ef::Transform* trash = TrashCollector::Node()) GetTransform()->SetParent(trash, true);
    else GetTransform()->SetParent(nullptr, true);
}

void CharacterGrabController::Throw(ef::Transform* target) {
    // Started on the shared host because LetGo stops this component's own coroutines, which would
    // leave the bones untouchable for good.
    CoroutineSupprot::StartSupportCoroutine(this, TouchPause(_ragdollController));
    LetGo();
    if (RagdollController* ragdoll = _ragdollController.Get()) ragdoll->ActivateRagdoll();
    if (EnemyBoneJump* jump = _enemyBoneJump.Get()) jump->Jump(target);
    HideTentacles();
}

// Unlike Throw, this neither activates the ragdoll itself nor pauses the bones' touch.
void CharacterGrabController::Push(ef::Vector3 direction) {
    LetGo();
    if (EnemyBonesController* bones = _enemyBonesController.Get()) bones->AddForce(direction);
    HideTentacles();
}

void CharacterGrabController::HideTentacles() {
    for (GrabTentacle* tentacle : {_grab1Tentacle.Get(), _grab2Tentacle.Get()})
        if (tentacle) tentacle->Hide(0);
}

}  // namespace game
