#pragma once
// Colour blending for materials and labels.
#include "engine/math/Types.h"

namespace game::MaterialChanger {

/// Each channel (r, g, b, a) moved from `origin` toward `target` by `speed`, which is
/// clamped to [0, 1].
ef::Color Lerp(const ef::Color& origin, const ef::Color& target, float speed);

}  // namespace game::MaterialChanger
