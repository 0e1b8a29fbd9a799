#pragma once
#include "engine/ui/PointerEventData.h"

namespace ef {

/// Implemented by components that want this pointer event. The dragging pointer came up.
/// Called from the engine's input phase, before the Update hooks.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace ef
