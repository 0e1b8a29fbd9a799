#pragma once
// A settings asset describing one kind of money drop: what it is worth and how heavy an
// item is. Loot packs keep a reference to theirs for the level designer; the pack's own
// price is what pays.
#include "engine/core/FieldCodec.h"

namespace game {

class DropPreset {
public:
    int Price() const { return _price; }
    float Weight() const { return _weight; }
    void SetPrice(int price) { _price = price; }
    void SetWeight(float weight) { _weight = weight; }

    static void Reflect(ef::ValueBuilder<DropPreset>& b) {
        b.Field("_price", &DropPreset::_price).Field("_weight", &DropPreset::_weight);
    }

private:
    int _price = 0;       ///< money
    float _weight = 0;    ///< kilograms of one item
};

}  // namespace game
