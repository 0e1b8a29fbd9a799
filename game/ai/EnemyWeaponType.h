#pragma once
// The two guns a guard can carry. The numbers are the scene files' values.
#include <cstdint>

#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class EnemyWeaponType : int32_t { Pistol = 0, Shotgun = 1 };

inline const char* ToString(EnemyWeaponType type) {
    switch (type) {
        case EnemyWeaponType::Pistol: return "Pistol";
        case EnemyWeaponType::Shotgun: return "Shotgun";
    }
    return "?";
}

}  // namespace game

template <>
struct ef::FieldCodec<game::EnemyWeaponType> : game::CheckedEnumCodec<game::EnemyWeaponType, game::EnemyWeaponType::Shotgun> {};
