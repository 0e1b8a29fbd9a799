/*
 * Calls ThrowItems on the linked pack when an entering collider has both the collector's layer and
 * its tag; exits, null colliders and an unset pack are ignored.
 */
#include "game/level/LootPackOpener.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/PickableItemsPack.h"

namespace game {

EF_REGISTER_COMPONENT(LootPackOpener)

void LootPackOpener::OnCollision(ef::Collider* collider, bool enter, const ef::Vector3&) {
    if (!enter || !collider) return;
    ef::GameObject* other = collider->GetGameObject();
    if (other->GetLayer() != CollectorLayer || !other->CompareTag("Collector")) return;
    if (PickableItemsPack* pack = _pack.Get()) pack->ThrowItems();
}

}  // namespace game
