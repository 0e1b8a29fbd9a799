/*
 * Builds one side's mask for trigger pairs by OR-ing the answers of its objects: zero when none of
 * them has a trigger hook, otherwise all bits set.
 */
#include "engine/physics/TriggerListeners.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ef {

namespace {
constexpr uint32_t TriggerHooks = HookTriggerEnterExit | HookTriggerStay;
}  // namespace

uint32_t TriggerListeners::HeardBy(const GameObject* go) {
    // A null object hears nothing; either of the two hooks is enough.
    if (!go || !(go->ComponentHooks() & TriggerHooks)) return 0;
    return ~0u;
}

uint32_t TriggerListeners::HeardByCollider(const Collider& collider, const Rigidbody* attachedBody) {
    uint32_t heard = HeardBy(collider.GetGameObject());
    if (attachedBody && attachedBody->GetGameObject() != collider.GetGameObject())
        heard |= HeardBy(attachedBody->GetGameObject());
    return heard;
}

uint32_t TriggerListeners::HeardByBody(const Rigidbody& body, const std::vector<Collider*>& children) {
    uint32_t heard = HeardBy(body.GetGameObject());
    // The pointers are followed unchecked, so `children` must hold no nulls.
    for (const Collider* c : children) heard |= HeardBy(c->GetGameObject());
    return heard;
}

}  // namespace ef
