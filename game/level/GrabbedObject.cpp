/*
 * Takes the prop through grab, flight, impact and rest by means of a few flags, the events of its
 * jump and its killer, and a delayed SetDeadBody. Grab and each way of letting go first cancel the
 * pending delayed call and the running coroutines, so nothing from an earlier phase acts on the
 * next. Throw leaves the motion to BodyJump and waits for its end, while Push hands the body
 * straight to physics. An impact sets `_jumpEnded`, which makes a later end of the jump count for
 * nothing.
 */
#include "game/level/GrabbedObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/ai/BodyJump.h"
#include "game/ai/GrabPointGlide.h"
#include "game/framework/SoundCues.h"
#include "game/framework/TrashCollector.h"
#include "game/game_controller/VibrateController.h"
#include "game/level/BlinkRenderer.h"
#include "game/level/BreakDust.h"
#include "game/level/EnemyKiller.h"

namespace game {

EF_REGISTER_COMPONENT(GrabbedObject)

void GrabbedObject::Reflect(ef::TypeBuilder<GrabbedObject>& t) {
    // SetDeadBody is registered here because the delayed calls name it as a string; renaming it
    // means changing those strings too.
    t.Field("_renderer", &GrabbedObject::_renderer)
        .Field("_enemyKiller", &GrabbedObject::_enemyKiller)
        .Field("_grabObjectType", &GrabbedObject::_grabObjectType)
        .Field("_tentacle", &GrabbedObject::_tentacle)
        .Field("_dustEffect", &GrabbedObject::_dustEffect)
        .Field("_typeRendererPeirs", &GrabbedObject::_typeRendererPeirs)
        .Field("_typeRendererPeirsDestroyed", &GrabbedObject::_typeRendererPeirsDestroyed)
        .Field("_selectedExplosed", &GrabbedObject::_selectedExplosed)
        .Field("_blinkRenderer", &GrabbedObject::_blinkRenderer)
        .Field("_collisionForce", &GrabbedObject::_collisionForce)
        .Field("_throwVelocityMultiplier", &GrabbedObject::_throwVelocityMultiplier)
        .Field("_durationOfMoveToEndPoint", &GrabbedObject::_durationOfMoveToEndPoint)
        .Method("SetDeadBody", &GrabbedObject::SetDeadBody);
}

void GrabbedObject::Awake() {
    const std::string where = "GrabbedObject on '" + GetGameObject()->GetName() + "': ";
    _collider = GetComponent<ef::Collider>();
    _body = GetComponent<ef::Rigidbody>();
    _bodyJump = GetComponent<BodyJump>();
    // Missing parts are only reported. The prop still loads, which is why the other methods test
    // each reference before using it.
    if (!_body || !_collider || !_bodyJump)
        ef::Log::Error(where + "the prop needs a Rigidbody, a Collider and a BodyJump on its own object; it cannot fly");
    if (_selectedExplosed.Empty())
        ef::Log::Error(where + "field _selectedExplosed has no pieces; the prop stays whole when it strikes");
    if (!_enemyKiller) ef::Log::Error(where + "field _enemyKiller is not set; the thrown prop hurts nothing");
    if (ef::Transform* tentacle = _tentacle.Get()) {
        tentacle->GetGameObject()->SetActive(true);
        // The tentacle is hidden by zero scale rather than by switching it off, so ShowTentacle
        // has only to animate the scale.
        tentacle->SetLocalScale(ef::Vector3(0.0f));
    }
    SetKillerActive(false);
    // These two subscriptions last as long as the prop. The one to the jump's end is made by Throw
    // and dropped when the arc ends.
    if (EnemyKiller* killer = _enemyKiller.Get()) killer->Collision().Subscribe({this, &GrabbedObject::OnCollision});
    if (BodyJump* jump = _bodyJump.Get()) jump->JumpStart().Subscribe({this, &GrabbedObject::OnJumpStart});
    if (BlinkRenderer* blink = _blinkRenderer.Get()) {
        blink->SetRenderer(_renderer.Get());
        blink->StartBlink();
    }
}

void GrabbedObject::OnDestroy() {
    if (EnemyKiller* killer = _enemyKiller.Get()) killer->Collision().Unsubscribe({this, &GrabbedObject::OnCollision});
    if (BodyJump* jump = _bodyJump.Get()) {
        jump->JumpStart().Unsubscribe({this, &GrabbedObject::OnJumpStart});
        jump->JumpEnd().Unsubscribe({this, &GrabbedObject::OnJumpEnd});
    }
}

namespace {

// The dust's forward axis, along which it puffs, points straight up.
const ef::Quaternion DustUp = ef::Math::Euler({-90, 0, 0});

}  // namespace

void GrabbedObject::FixedUpdate() {
    if (ef::ParticleSystem* dust = _dustEffect.Get()) dust->GetTransform()->SetRotation(DustUp);
}


// The killer sits on an object of its own, so it is armed and disarmed by switching that object.
void GrabbedObject::SetKillerActive(bool active) {
    if (EnemyKiller* killer = _enemyKiller.Get()) killer->GetGameObject()->SetActive(active);
}

void GrabbedObject::SetLayers(int layer) {
    GetGameObject()->SetLayer(layer);
    if (EnemyKiller* killer = _enemyKiller.Get()) killer->GetGameObject()->SetLayer(layer);
}

void GrabbedObject::ShowTentacle(float scale, float duration) {
    ef::Transform* tentacle = _tentacle.Get();
    if (!tentacle) return;
    // A quick throw can come while the 0.25 second growth is still running. Without the kill both
    // tweens would drive the same scale.
    ef::Tweens::Kill(tentacle);
    ef::Tweens::Scale(tentacle, scale, duration).SetEase(ef::Ease::Linear);
}

// Undoes what Grab did to the body and the collider, so the prop falls and bumps into things
// again.
void GrabbedObject::MakeSolid() {
    if (ef::Rigidbody* body = _body.Get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    if (ef::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(false);
        collider->SetEnabled(true);
    }
}

void GrabbedObject::Grab(ef::Transform* grabPoint, bool) {
    if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
    ef::Log::Info("Haptics grab");
    SoundCues::Raise(SoundCue::Grab);
    _isGrabbed = true;
    ShowTentacle(1, 0.25f);
    if (ef::Rigidbody* body = _body.Get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    if (ef::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(true);
        collider->SetEnabled(false);
    }
    _jumpEnded = false;
    // Must come before the new glide starts, or it would stop that glide as well.
    StopAllCoroutines();
    if (BodyJump* jump = _bodyJump.Get()) jump->Stop();
    // Drops a pending SetDeadBody. A prop caught half a second after landing would otherwise be
    // declared idle in the hand half a second later.
    CancelInvoke();
    if (grabPoint) StartCoroutine(GrabPointGlide::MoveOnto(GetTransform(), grabPoint, _durationOfMoveToEndPoint));
    else ef::Log::Error("GrabbedObject on '" + GetGameObject()->GetName() + "': Grab was given no grab point; the prop stays where it is");
    if (BlinkRenderer* blink = _blinkRenderer.Get()) blink->StopBlink();
}

// Called while the prop is still at the point of release: the killer measures the push on a struck
// guard from this position.
void GrabbedObject::LeaveHand() {
    GetTransform()->SetParent(TrashCollector::Node(), true);
    if (EnemyKiller* killer = _enemyKiller.Get()) killer->SetStartPoint(GetTransform()->GetPosition());
}

void GrabbedObject::Throw(ef::Transform* target) {
    CancelInvoke();
    // Clearing `_isDeadBody` matters for the landing, since SetDeadBody returns at once while it
    // is set.
    _jumpEnded = _isDeadBody = _isGrabbed = false;
    ShowTentacle(0, 0.15f);
    StopAllCoroutines();
    BodyJump* jump = _bodyJump.Get();
    // A prop grabbed again in mid-arc never reached OnJumpEnd and is still subscribed. The flag
    // keeps the next throw from adding the handler twice.
    if (jump && !_subscribed) {
        jump->JumpEnd().Subscribe({this, &GrabbedObject::OnJumpEnd});
        _subscribed = true;
    }
    LeaveHand();
    if (jump) jump->Jump(target);
    CancelInvoke();
}

void GrabbedObject::Push(ef::Vector3 direction) {
    CancelInvoke();
    _jumpEnded = _isDeadBody = _isGrabbed = false;
    // No jump starts here, so OnJumpStart will not arm the killer and Push has to do it.
    SetKillerActive(true);
    StopAllCoroutines();
    ShowTentacle(0, 0.15f);
    MakeSolid();
    // Follows MakeSolid because Grab left the body kinematic. The direction is not normalised, so
    // its length counts: length 3 with a multiplier of 2 gives 6 metres per second.
    if (ef::Rigidbody* body = _body.Get()) body->SetVelocity(direction * _throwVelocityMultiplier);
    LeaveHand();
    Invoke("SetDeadBody", 1.0f);
}

void GrabbedObject::OnJumpStart() { SetKillerActive(true); }

void GrabbedObject::OnCollision() {
    if (_selectedExplosed.Empty()) {
        // Nothing to break into: the prop stays whole and falls where it struck.
        if (BodyJump* jump = _bodyJump.Get()) jump->Stop();
        MakeSolid();
        _jumpEnded = true;
        Invoke("SetDeadBody", 1.0f);
        return;
    }
    // The pieces must leave the prop before it is switched off below, since as its children they
    // would vanish with it.
    _selectedExplosed.Activate(GetTransform()->GetPosition());
    BreakDust::Raise(_dustEffect.Get());
    _isBroken = true;
    GetGameObject()->SetActive(false);
    Invoke("SetDeadBody", 3.0f);
    if (BodyJump* jump = _bodyJump.Get()) jump->Stop();
    MakeSolid();
    _jumpEnded = true;
}

void GrabbedObject::OnJumpEnd() {
    // A jump's end means nothing once the prop is back in the hand or an impact has already ended
    // the flight.
    if (_isGrabbed || _jumpEnded) return;
    if (BodyJump* jump = _bodyJump.Get()) jump->JumpEnd().Unsubscribe({this, &GrabbedObject::OnJumpEnd});
    _subscribed = false;
    MakeSolid();
    // Carries the prop on forward and down at equal rates. Facing (0,0,1) with force 4 it gets
    // (0,-4,4), about 5.7 metres per second, and the same vector serves as its spin.
    const ef::Vector3 v = (GetTransform()->Forward() + ef::Vector3(0, -1, 0)) * _collisionForce;
    if (ef::Rigidbody* body = _body.Get()) {
        body->SetVelocity(v);
        body->SetAngularVelocity(v);
    }
    SetLayers(LandedLayer);
    Invoke("SetDeadBody", 1.0f);
    _jumpEnded = true;
}

// Returns the prop and its killer to the idle layer. The guard at the top makes a repeated call
// harmless.
void GrabbedObject::SetDeadBody() {
    if (_isDeadBody) return;
    _isDeadBody = true;
    SetLayers(IdleLayer);
    _jumpEnded = false;
}

}  // namespace game
