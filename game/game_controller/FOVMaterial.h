#pragma once
// The alert level of a vision cone and of an AI state: it picks the cone's colour and
// the symbol above a guard's head. Saved in scenes as integers (0..2). It lives this low
// so that the AI states (which name a level) and the cones (which show it) share it.
#include <cstdint>

#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class FOVMaterial : std::int32_t {
    Calm = 0,
    Attention = 1,
    Alarm = 2,
};

}  // namespace game

template <>
struct ef::FieldCodec<game::FOVMaterial> : game::CheckedEnumCodec<game::FOVMaterial, game::FOVMaterial::Alarm> {};
