#pragma once
// What the canvas groups and masks above a node say about it, gathered on the way down.
#include <optional>

#include "engine/ui/Rect.h"

namespace ef {

struct UiWalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    std::optional<Rect> clip;  ///< screen pixels
    float scale = 1;           ///< the root canvas's scale factor
};

}  // namespace ef
