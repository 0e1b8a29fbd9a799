#pragma once
// The interface's comic hit effect over a point of the world, as the octopus's slap asks
// for it. The interface's effect creator (UIEffectsCreator) implements it; the damage
// trigger finds it in the scene and does without when there is none.
#include "engine/math/Types.h"

namespace game {

class IUIEffectsCreator {
public:
    virtual ~IUIEffectsCreator() = default;
    /// Shows one hit effect glued on screen to `worldPoint`.
    virtual void CreateHitEffect(ef::Vector3 worldPoint) = 0;
};

}  // namespace game
