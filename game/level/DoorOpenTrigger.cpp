/*
 * Looks up what overlaps a sphere in each physics step and opens or closes the door to match. It
 * keeps no state of its own between steps and leaves it to Door to ignore repeated calls.
 */
#include "game/level/DoorOpenTrigger.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/Door.h"

namespace game {

EF_REGISTER_COMPONENT(DoorOpenTrigger)

void DoorOpenTrigger::Reflect(ef::TypeBuilder<DoorOpenTrigger>& t) {
    t.Field("_door", &DoorOpenTrigger::_door)
        .Field("_trigger", &DoorOpenTrigger::_trigger)
        .Field("_layerMask", &DoorOpenTrigger::_layerMask);
}

void DoorOpenTrigger::FixedUpdate() {
    ef::SphereCollider* zone = _trigger.Get();
    Door* door = _door.Get();
    // With either reference missing the door stays as it is.
    if (!zone || !door) return;
    _colliders = ef::Physics::OverlapSphere(zone->GetTransform()->GetPosition(), zone->GetRadius(), _layerMask,
                                            ef::QueryTriggerInteraction::Collide);
    // The zone's own sphere never holds its door open.
    std::erase(_colliders, static_cast<ef::Collider*>(zone));
    // The door is told its state in every step, so one toggled by the development key is set back
    // in the next step.
    if (!_colliders.empty()) door->Open();
    else door->Close();
}

}  // namespace game
