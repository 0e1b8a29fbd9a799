/*
 * Pays out a sum of money as a burst of thrown items. Start collects the DroppableItem children
 * and prices them, so it has to run before ThrowItems can do anything. ThrowItems starts the Spawn
 * coroutine, which hands the items to ThrowOne one by one with a pause after each. Paid reads the
 * result back from the items themselves, so no separate running total is kept.
 */
#include "game/level/PickableItemsPack.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/DroppableItem.h"
#include "game/level/ItemInfo.h"
#include "game/octopus/Player.h"

namespace game {

EF_REGISTER_COMPONENT(PickableItemsPack)

void PickableItemsPack::Reflect(ef::TypeBuilder<PickableItemsPack>& t) {
    t.Field("_preset", &PickableItemsPack::_preset)
        .Field("_delayBetweenThrows", &PickableItemsPack::_delayBetweenThrows)
        .Field("_throwRandomRange", &PickableItemsPack::_throwRandomRange)
        .Field("_throwForce", &PickableItemsPack::_throwForce)
        .Field("_throwAngle", &PickableItemsPack::_throwAngle)
        .Field("_rotateItem", &PickableItemsPack::_rotateItem)
        .Field("_torqueRandomRange", &PickableItemsPack::_torqueRandomRange)
        .Field("_torqueForce", &PickableItemsPack::_torqueForce)
        .Field("_pullThresholdDistance", &PickableItemsPack::_pullThresholdDistance)
        .Field("_startPullingDelay", &PickableItemsPack::_startPullingDelay)
        .Field("_pullingForce", &PickableItemsPack::_pullingForce)
        .Field("_price", &PickableItemsPack::_price)
        .Method("ThrowItems", &PickableItemsPack::ThrowItems);
}

void PickableItemsPack::Start() {
    _player = Player::Instance();
    _items = GetGameObject()->GetComponentsInChildren<DroppableItem>(true);
    if (_items.empty()) {
        ef::Log::Error(GetGameObject()->GetName() + ": PickableItemsPack holds no DroppableItem");
        return;
    }
    // Integer division drops the remainder: a price of 100 over 7 items gives 14 each, 98 in all.
    // The early return above keeps the divisor from being zero.
    _itemCost = _price / static_cast<int>(_items.size());
    for (DroppableItem* item : _items)
        if (ItemInfo* info = item->Info()) info->SetPrice(_itemCost);
}

int PickableItemsPack::Paid() const {
    int paid = 0;
    for (DroppableItem* item : _items)
        if (item->IsPaid() && item->Info()) paid += item->Info()->Price();
    return paid;
}

void PickableItemsPack::ThrowItems() {
    // The empty check comes before the flag is set, so a call that finds no items does not use up
    // the pack's single throw.
    if (_thrown || _items.empty()) return;
    _thrown = true;
    StartCoroutine(Spawn());
}

ef::Routine PickableItemsPack::Spawn() {
    co_await ef::NextFrame();
    for (DroppableItem* item : _items) {
        ThrowOne(item);
        co_await ef::WaitForSeconds(_delayBetweenThrows);
    }
}

void PickableItemsPack::ThrowOne(DroppableItem* item) {
    ef::Transform* t = item->GetTransform();
    if (_rotateItem) t->SetEulerAngles({0, ef::Random::Range(0.0f, 359.0f), 0});
    if (_throwForce != 0) {
        const float r = _throwRandomRange;
        // The factor widens the range both ways: force 5 with factor 0.8 gives 4 to 6.25, and a
        // factor of 1 gives no variation. It must not be 0, since it is also a divisor.
        const float f = ef::Random::Range(_throwForce * r, _throwForce / r);
        // Sideways strength per unit of upward strength, from half the cone angle: 45 degrees
        // gives tan(22.5°), about 0.41, so a throw of 5 gets about 2.07 sideways.
        const float k = std::tan(_throwAngle * std::numbers::pi_v<float> / 180.0f * 0.5f);
        // A direction of the disc, every angle equally likely.
        ef::Vector2 c(0);
        // Points in the square's corners are drawn again because they would favour the diagonals,
        // and points near zero because they cannot be normalized reliably.
        do c = {ef::Random::Range(-1.0f, 1.0f), ef::Random::Range(-1.0f, 1.0f)};
        while (glm::dot(c, c) > 1 || glm::dot(c, c) < 1e-6f);
        c = glm::normalize(c);
        const ef::Vector3 spread = GetTransform()->GetRotation() * ef::Vector3(f * k * c.x, f * k * c.y, 0);
        item->Throw(t->Up() * f + spread);
    }
    if (_rotateItem) item->Twist(ef::Random::Range(_torqueForce * _torqueRandomRange, _torqueForce / _torqueRandomRange));
    // Without a player the item is still thrown and twisted, but nothing pulls it in.
    if (Player* player = _player.Get())
        item->Pull(player->CollectPoint(), _pullingForce, _pullThresholdDistance, _startPullingDelay);
}

}  // namespace game
