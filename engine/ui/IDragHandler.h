#pragma once
#include "engine/ui/PointerEventData.h"

namespace ef {

/// Implemented by components that want this pointer event. Each move of a pointer dragging this element.
/// Called from the engine's input phase, before the Update hooks.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace ef
