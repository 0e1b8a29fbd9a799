#pragma once
// What a pointer handler is told: where the pointer is and what it pressed.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace ef {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0};       ///< now, screen pixels (origin bottom-left)
    Vector2 pressPosition{0};  ///< where it went down
    Vector2 delta{0};          ///< moved since the last event
    Ref<GameObject> pointerPress;  ///< receives up and click (the press target)
    Ref<GameObject> pointerDrag;   ///< receives the drag events
    Ref<GameObject> pointerCurrentRaycast;  ///< the topmost hit element now
    bool dragging = false;
    bool eligibleForClick = false;
    /// Set by a handler to say it took the event (the unhandled-pointer callbacks skip it).
    bool used = false;
};

}  // namespace ef
