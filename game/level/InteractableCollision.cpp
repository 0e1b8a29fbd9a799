/*
 * Passes trigger contacts that meet the tag condition on to the callback lists bound in the scene.
 * Enter and exit take the same path, first Counts and then Fire, and differ only in the list they
 * run.
 */
#include "game/level/InteractableCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

EF_REGISTER_COMPONENT(InteractableCollision)

void InteractableCollision::Reflect(ef::TypeBuilder<InteractableCollision>& t) {
    t.Field("_targetTag", &InteractableCollision::_targetTag)
        .Field("_tagDependence", &InteractableCollision::_tagDependence)
        .Field("_triggerEnter", &InteractableCollision::_triggerEnter)
        .Field("_triggerExit", &InteractableCollision::_triggerExit);
}

void InteractableCollision::Awake() {
    // A volume that is not a trigger never reports anything: say so while the level loads.
    bool trigger = false;
    // One trigger among several colliders is enough to pass the check.
    for (ef::Collider* collider : GetGameObject()->GetComponents<ef::Collider>()) trigger |= collider->IsTrigger();
    if (!trigger)
        ef::Log::Error("InteractableCollision on '" + GetGameObject()->GetName() +
                       "': its object has no trigger collider, so its callbacks never fire");
}

// With `_tagDependence` off every collider counts and `_targetTag` is ignored.
bool InteractableCollision::Counts(const ef::Collider& other) const {
    return !_tagDependence || other.GetGameObject()->CompareTag(_targetTag);
}

// A null list means nothing was bound to that event, so it is passed over quietly. The field name
// tells error messages which list failed.
void InteractableCollision::Fire(const std::shared_ptr<ISceneCallbackList>& list, const char* field) const {
    if (list) list->Invoke("InteractableCollision on '" + GetGameObject()->GetName() + "', " + field);
}

void InteractableCollision::OnTriggerEnter(ef::Collider& other) {
    if (Counts(other)) Fire(_triggerEnter, "_triggerEnter");
}

void InteractableCollision::OnTriggerExit(ef::Collider& other) {
    if (Counts(other)) Fire(_triggerExit, "_triggerExit");
}

}  // namespace game
