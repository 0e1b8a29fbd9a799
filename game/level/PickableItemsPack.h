#pragma once
// A loot pack: told to (ThrowItems), it throws its money items out one after another in
// a cone above it, spinning, and sends each to the octopus, where it pays its share of
// the pack's price (the price split evenly, the remainder lost).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/game_controller/SettingsAsset.h"
#include "game/level/DropPreset.h"

namespace game {

class DroppableItem;
class Player;

class PickableItemsPack : public ef::Behaviour {
    EF_COMPONENT(PickableItemsPack, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<PickableItemsPack>& t);

    /// Throws the items out (from the next frame on); once per pack.
    void ThrowItems();
    bool IsThrown() const { return _thrown; }
    int ItemCost() const { return _itemCost; }
    /// Money the pack's items have paid so far.
    int Paid() const;
    const std::vector<DroppableItem*>& Items() const { return _items; }

    void Start() override;

    SettingsAsset<DropPreset> _preset;  ///< kept for the level designer; the price below pays
    float _delayBetweenThrows = 0.05f;  ///< seconds
    float _throwRandomRange = 0.8f;     ///< spread factor of the throw's strength
    float _throwForce = 5;              ///< nominal impulse; 0 leaves the items where they are
    float _throwAngle = 45;             ///< full cone angle, degrees
    bool _rotateItem = true;
    float _torqueRandomRange = 0.4f;
    float _torqueForce = 0.1f;
    float _pullThresholdDistance = 0.1f;  ///< metres
    float _startPullingDelay = 1;         ///< seconds
    float _pullingForce = 0.15f;          ///< metres per physics step
    int _price = 0;

private:
    ef::Routine Spawn();
    void ThrowOne(DroppableItem* item);

    std::vector<DroppableItem*> _items;
    ef::Ref<Player> _player;
    int _itemCost = 0;
    bool _thrown = false;
};

}  // namespace game
