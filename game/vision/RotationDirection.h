#pragma once
// Which way a security camera's next sweep turns its head; positive local yaw is to the
// right. Saved in scenes as integers.
#include <cstdint>

#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class RotationDirection : std::int32_t { ToRight = 0, ToLeft = 1 };

}  // namespace game

template <>
struct ef::FieldCodec<game::RotationDirection>
    : game::CheckedEnumCodec<game::RotationDirection, game::RotationDirection::ToLeft> {};
