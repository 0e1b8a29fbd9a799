#pragma once
// What one loot item is worth (its share of the pack's price) and weighs.
#include "engine/core/Behaviour.h"

namespace game {

class ItemInfo : public ef::Behaviour {
    EF_COMPONENT(ItemInfo, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<ItemInfo>& t) {
        t.Field("_weight", &ItemInfo::_weight).Field("_price", &ItemInfo::_price);
    }

    float Weight() const { return _weight; }
    int Price() const { return _price; }
    void SetPrice(int price) { _price = price; }
    void SetWeight(float weight) { _weight = weight; }

private:
    float _weight = 0;
    int _price = 0;
};

}  // namespace game
