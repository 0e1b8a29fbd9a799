/*
 * Turns contacts of a box collider into slap damage. Awake caches the collider and closes it, and
 * SetActive then decides when contacts count. OnCollision drops the exits that don't matter, lets
 * Hit pick and hurt the victim, and gives the shared feedback (vibration, log line, sound, event)
 * only when Hit returns a message.
 */
#include "game/octopus/PlayerDamageTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/IDamagable.h"
#include "game/framework/SoundCues.h"
#include "game/game_controller/VibrateController.h"
#include "game/octopus/IEnemyBone.h"
#include "game/octopus/IOctopusPrison.h"
#include "game/octopus/IUIEffectsCreator.h"

namespace game {

EF_REGISTER_COMPONENT(PlayerDamageTrigger)

void PlayerDamageTrigger::Reflect(ef::TypeBuilder<PlayerDamageTrigger>& t) {
    t.Field("_direction", &PlayerDamageTrigger::_direction)
        .Field("_visualizator", &PlayerDamageTrigger::_visualizator)
        .Field("_hitForce", &PlayerDamageTrigger::_hitForce);
}

void PlayerDamageTrigger::Awake() {
    _boxCollider = ef::Ref<ef::BoxCollider>(GetComponent<ef::BoxCollider>());
    if (!_boxCollider)
        ef::Log::Error("PlayerDamageTrigger on '" + GetGameObject()->GetName() +
                       "': the object has no BoxCollider, so the slap cannot hit anything from it");
    // Must follow the collider lookup: SetActive skips an unset _boxCollider, so called earlier it
    // would leave the box enabled from the start.
    SetActive(false);
}

void PlayerDamageTrigger::SetActive(bool value) {
    if (_boxCollider) _boxCollider->SetEnabled(value);
    if (_visualizator) _visualizator->SetActive(value);
}

// Without a collider this stays false, even after SetActive(true) has shown the visualizer.
bool PlayerDamageTrigger::IsActive() const { return _boxCollider && _boxCollider->IsEnabled(); }

void PlayerDamageTrigger::OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) {
    if (!collider) return;
    ef::GameObject* object = collider->GetGameObject();
    // A bone leaving the box counts as a touch too: a quick slap may pass through a limb
    // within one step.
    if (!enter && object->GetLayer() != GuardBoneLayer) return;
    const char* message = Hit(object, collisionPoint);
    // Null means nothing was hurt, so scenery and dead guards give no feedback and raise no event.
    if (!message) return;
    if (VibrateController* vibrate = VibrateController::Instance()) vibrate->VibrateSelection();
    ef::Log::Info(message);
    SoundCues::Raise(SoundCue::Slap);
    _damageApplyed.Invoke();
}

const char* PlayerDamageTrigger::Hit(ef::GameObject* object, const ef::Vector3& contactPoint) {
    if (auto* bone = object->GetComponent<IEnemyBone>()) {
        // Once the guard counts as dead, its remaining bones passing through the box end here and
        // neither push nor score again.
        if (!bone->IsGuardAlive()) return nullptr;
        ef::Transform* direction = _direction ? _direction.Get() : GetTransform();
        // Forward has unit length, so the push is _hitForce long: a force of 10 gives a vector of
        // length 10, wherever the bone was touched.
        bone->GetDamage(direction->Forward() * _hitForce);
        ShowHitEffect(object->GetTransform()->GetPosition());
        return EnemyHitMessage;
    }
    if (auto* prison = object->GetComponent<IOctopusPrison>()) {
        // IOctopusPrison need not be damageable, hence the cross-cast; the effect and message
        // follow either way.
        if (auto* damagable = dynamic_cast<IDamagable*>(prison)) damagable->GetDamage(1);
        ShowHitEffect(contactPoint);
        return PrisonHitMessage;
    }
    return nullptr;
}

void PlayerDamageTrigger::ShowHitEffect(const ef::Vector3& worldPoint) {
    if (auto* effects = ef::Engine::Current().FindObjectOfType<IUIEffectsCreator>()) effects->CreateHitEffect(worldPoint);
}

}  // namespace game
