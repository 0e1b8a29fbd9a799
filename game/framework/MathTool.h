#pragma once
// Small vector tests shared by the game.
#include "engine/math/Types.h"

namespace game::MathTool {

/// True when the vector is strictly shorter than `range` (squared lengths compared).
bool IsVectorInRange(const ef::Vector3& vector, float range);

}  // namespace game::MathTool
