#pragma once
// The kinds of office prop the octopus can pick up and throw.
#include <cstdint>

#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class GrabObjectType : std::int32_t {
    Bamboo = 0,
    Chair = 1,
    Ficus = 2,
    Printer = 3,
    Safe = 4,
    Wardrove = 5,
    WaterCooler = 6,
};

}  // namespace game

template <>
struct ef::FieldCodec<game::GrabObjectType> : game::CheckedEnumCodec<game::GrabObjectType, game::GrabObjectType::WaterCooler> {};
