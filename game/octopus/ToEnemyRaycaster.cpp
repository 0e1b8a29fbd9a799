/*
 * Casts physics rays from one shared origin for two purposes. Each physics step, while active, a
 * ray along this node's forward axis looks for an enemy and raises the event again for as long as
 * one is hit. The visibility tests run on demand through CastToward, whatever the active flag
 * says, and differ in layer mask and in what they accept as the first hit.
 */
#include "game/octopus/ToEnemyRaycaster.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/framework/CharacterTrigger.h"
#include "game/framework/IThrowable.h"
#include "game/octopus/EnemyLink.h"

namespace game {

EF_REGISTER_COMPONENT(ToEnemyRaycaster)

void ToEnemyRaycaster::Reflect(ef::TypeBuilder<ToEnemyRaycaster>& t) {
    t.Field("_fromPoint", &ToEnemyRaycaster::_fromPoint)
        .Field("_detectVisibleLayer", &ToEnemyRaycaster::_detectVisibleLayer)
        .Field("_detectLayer", &ToEnemyRaycaster::_detectLayer)
        .Field("_maxDistance", &ToEnemyRaycaster::_maxDistance);
}

void ToEnemyRaycaster::Awake() {
    // A negative range becomes 0 and is logged, so FixedUpdate never casts with a negative length.
    if (_maxDistance < 0) {
        ef::Log::Error("ToEnemyRaycaster on '" + GetGameObject()->GetName() +
                       "': field _maxDistance must not be negative, got " + std::to_string(_maxDistance) + "; using 0");
        _maxDistance = 0;
    }
}

ef::Vector3 ToEnemyRaycaster::RayOrigin() const {
    return _fromPoint ? _fromPoint->GetPosition() : GetTransform()->GetPosition();
}

bool ToEnemyRaycaster::CastToward(ef::Vector3 target, int layerMask, ef::RaycastHit& hit) const {
    ef::Vector3 from = RayOrigin();
    ef::Vector3 direction = target - from;
    // A target exactly at the origin gives no direction to normalise, so it counts as not hit.
    if (glm::length(direction) <= 0) return false;
    return ef::Physics::Raycast(from, ef::Math::Normalized(direction), hit, VisibleCheckDistance, layerMask) &&
           hit.collider;
}

bool ToEnemyRaycaster::CheckVisible(ef::Collider* collider) const {
    if (!collider) return false;
    ef::RaycastHit hit;
    // The collider's own layer must be in _detectLayer, or the ray passes through it and the
    // answer is false.
    return CastToward(collider->GetTransform()->GetPosition(), _detectLayer, hit) && hit.collider == collider;
}

bool ToEnemyRaycaster::CheckVisible(Character* guard) const {
    IThrowable* body = EnemyLink::ThrowableOf(guard);
    ef::Collider* collider = body ? body->GetCollider() : nullptr;
    if (!collider) return false;
    ef::RaycastHit hit;
    if (!CastToward(collider->GetTransform()->GetPosition(), _detectVisibleLayer, hit)) return false;
    // The hit is judged by layer and not compared with the guard's own collider.
    const int layer = hit.collider->GetGameObject()->GetLayer();
    return layer == GuardBoneLayer || layer == GuardBodyLayer;
}

Character* ToEnemyRaycaster::EnemyOf(ef::Collider* collider) {
    ef::GameObject* object = collider->GetGameObject();
    // A trigger that holds no character does not end the search; the object itself is tried next.
    if (auto* trigger = object->GetComponent<CharacterTrigger>())
        if (Character* character = trigger->GetCharacter()) return character;
    return EnemyLink::EnemyOn(object);
}

void ToEnemyRaycaster::FixedUpdate() {
    if (!_isActive) return;
    ef::RaycastHit hit;
    if (!ef::Physics::Raycast(RayOrigin(), GetTransform()->Forward(), hit, _maxDistance, _detectLayer)) return;
    if (!hit.collider) return;
    if (Character* enemy = EnemyOf(hit.collider)) _enemyInFront.Invoke(enemy);
}

}  // namespace game
