#pragma once
// Opens a loot pack when the octopus's collector first touches this trigger.
#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Layers.h"

namespace game {

class PickableItemsPack;

class LootPackOpener : public CollisionObject {
    EF_COMPONENT(LootPackOpener, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<LootPackOpener>& t) { t.Field("_pack", &LootPackOpener::_pack); }

    static constexpr int CollectorLayer = Layers::Collector;

    ef::Ref<PickableItemsPack> _pack;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;
};

}  // namespace game
