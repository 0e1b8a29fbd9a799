#pragma once
// Where a look-around would first turn the head: straight ahead, or the octopus's last
// movement direction.
#include <cstdint>

#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class FirstLookDirection : int32_t { Forward = 0, Player = 1 };

}  // namespace game

template <>
struct ef::FieldCodec<game::FirstLookDirection>
    : game::CheckedEnumCodec<game::FirstLookDirection, game::FirstLookDirection::Player> {};
