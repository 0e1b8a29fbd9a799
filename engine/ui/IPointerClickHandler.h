#pragma once
#include "engine/ui/PointerEventData.h"

namespace ef {

/// Implemented by components that want this pointer event. The pointer went down and came up on this same element (and no drag took it over).
/// Called from the engine's input phase, before the Update hooks.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace ef
