/*
 * Defines the skins with fixed integer values, a text name for each and the codec that reads and
 * writes them.
 */
#pragma once
// The octopus skins. Saved as integers (0..4).
#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class SkinType : int {
    Skin1 = 0,
    Skin2 = 1,
    Skin3 = 2,
    Skin4 = 3,
    Skin5 = 4,
};

inline const char* ToString(SkinType type) {
    switch (type) {
        case SkinType::Skin1: return "Skin1";
        case SkinType::Skin2: return "Skin2";
        case SkinType::Skin3: return "Skin3";
        case SkinType::Skin4: return "Skin4";
        case SkinType::Skin5: return "Skin5";
    }
    return "?";
}

}  // namespace game

// Skin5 is the highest value, so a skin added after it must be named here too.
template <>
struct ef::FieldCodec<game::SkinType> : game::CheckedEnumCodec<game::SkinType, game::SkinType::Skin5> {};
