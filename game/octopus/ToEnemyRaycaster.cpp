#include "game/octopus/ToEnemyRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/framework/CharacterTrigger.h"

namespace game {

EF_REGISTER_COMPONENT(ToEnemyRaycaster)

void ToEnemyRaycaster::Reflect(ef::TypeBuilder<ToEnemyRaycaster>& t) {
    t.Field("_fromPoint", &ToEnemyRaycaster::_fromPoint)
        .Field("_detectVisibleLayer", &ToEnemyRaycaster::_detectVisibleLayer)
        .Field("_detectLayer", &ToEnemyRaycaster::_detectLayer)
        .Field("_maxDistance", &ToEnemyRaycaster::_maxDistance);
}

ef::Vector3 ToEnemyRaycaster::RayOrigin() const {
    return _fromPoint ? _fromPoint->GetPosition() : GetTransform()->GetPosition();
}

bool ToEnemyRaycaster::CheckVisible(ef::Collider* collider) const {
    if (!collider) return false;
    ef::Vector3 from = RayOrigin();
    ef::Vector3 to = collider->GetTransform()->GetPosition();
    ef::RaycastHit hit;
    if (!ef::Physics::Raycast(from, ef::Math::Normalized(to - from), hit, 20.0f, _detectLayer)) return false;
    return hit.collider == collider;
}

void ToEnemyRaycaster::FixedUpdate() {
    if (!_isActive) return;
    ef::Vector3 from = RayOrigin();
    ef::RaycastHit hit;
    if (!ef::Physics::Raycast(from, GetTransform()->Forward(), hit, _maxDistance, _detectLayer)) return;
    if (!hit.collider) return;
    // Guards are reported through the trigger that names their character; the guard
    // roster adds plain enemies once it exists.
    if (auto* trigger = hit.collider->GetGameObject()->GetComponent<CharacterTrigger>())
        if (Character* character = trigger->GetCharacter()) _enemyInFront.Invoke(character);
}

}  // namespace game
