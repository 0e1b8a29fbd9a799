#pragma once
// Currencies of the progress record. Saved as integers.
#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class CurrencyType : int {
    Money = 0,
};

inline const char* ToString(CurrencyType type) { return type == CurrencyType::Money ? "Money" : "?"; }

}  // namespace game

template <>
struct ef::FieldCodec<game::CurrencyType> : game::CheckedEnumCodec<game::CurrencyType, game::CurrencyType::Money> {};
