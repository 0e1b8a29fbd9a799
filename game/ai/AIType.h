#pragma once
// Who carries a state machine: a patrolling guard, a guard standing at a post, or a
// security camera. The numbers are the scene files' values.
#include <cstdint>

#include "game/game_controller/CheckedEnumCodec.h"

namespace game {

enum class AIType : int32_t { Patroling = 0, Security = 1, Camera = 2 };

inline const char* ToString(AIType type) {
    switch (type) {
        case AIType::Patroling: return "Patroling";
        case AIType::Security: return "Security";
        case AIType::Camera: return "Camera";
    }
    return "?";
}

}  // namespace game

template <>
struct ef::FieldCodec<game::AIType> : game::CheckedEnumCodec<game::AIType, game::AIType::Camera> {};
