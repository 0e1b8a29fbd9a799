#pragma once
#include "engine/ui/PointerEventData.h"

namespace ef {

/// Implemented by components that want this pointer event. A press on this element (or below it) moved past the drag threshold.
/// Called from the engine's input phase, before the Update hooks.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace ef
