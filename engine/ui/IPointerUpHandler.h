#pragma once
#include "engine/ui/PointerEventData.h"

namespace ef {

/// Implemented by components that want this pointer event. The pointer that went down on this element came up (anywhere).
/// Called from the engine's input phase, before the Update hooks.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace ef
