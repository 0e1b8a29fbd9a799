#pragma once
// The game camera's pose: which posed point it sits at, or driven freely by a routine.
#include <cstdint>

namespace game {

enum class CameraState : std::int32_t {
    Default = 0,   ///< the play view at the default point
    Free = 1,      ///< driven by MovaCameraAt
    MainMenu = 2,  ///< the menu view; entered only at start-up
    Finish = 3,    ///< the end-of-level view
};

}  // namespace game
