/*
 * Defines the accessory values, their names as text and their range-checked reading from stored
 * data.
 */
#pragma once
// The accessory a skin wears. Stored as integers (0..2).
#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class AccessoryType : int {
    Non = 0,
    Ring = 1,
    Anchor = 2,
};

inline const char* ToString(AccessoryType type) {
    switch (type) {
        case AccessoryType::Non: return "Non";
        case AccessoryType::Ring: return "Ring";
        case AccessoryType::Anchor: return "Anchor";
    }
    return "?";
}

}  // namespace game

// The last argument sets the highest number accepted, so a value added after Anchor must take its
// place here.
template <>
struct ef::FieldCodec<game::AccessoryType> : game::CheckedEnumCodec<game::AccessoryType, game::AccessoryType::Anchor> {};
