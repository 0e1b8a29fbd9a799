#pragma once
// Turns the frame's pointer events (Input::PointerEvents, applied in the engine's input
// phase) into interface events, in the same phase, before the Update hooks:
// - down: the topmost raycast-target graphic under the pointer is hit; the nearest
//   component implementing IPointerDownHandler on it or above it gets OnPointerDown;
//   the press target for up and click is chosen the same way at that moment;
// - moves past the drag threshold start a drag on the nearest IDragHandler (which then
//   gets OnBeginDrag, OnDrag per move, OnEndDrag); a drag taken by another element than
//   the press target ends the press (it gets its up, and no click);
// - up: OnPointerUp to the press target; OnPointerClick when the pointer comes up over
//   the same click target it went down on.
// What the interface does not take (a press that hits nothing, or hits only a graphic
// with no handler) goes to the Unhandled* callbacks, for the play area behind the
// interface. A full-screen panel graphic at the back with its own handler is the other
// way to catch it. Installs itself when the first canvas is enabled.
#include <map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace ef {

class GameObject;

class EventSystem final : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem& Get();
    static EventSystem* Find();

    /// Pixels a press must move before it becomes a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    /// Pointer events that no interface element handled (press positions in pixels).
    UiEvent<const PointerEventData&> UnhandledPointerDown;
    UiEvent<const PointerEventData&> UnhandledPointerUp;
    UiEvent<const PointerEventData&> UnhandledPointerMove;

    /// The topmost raycast-target object under a screen point (nullptr: none).
    GameObject* RaycastTop(Vector2 screenPoint);
    /// The pointer `id` is held and its press went to an interface element.
    bool IsPointerOverInterface(int id = 0) const;

    /// Processes a list of events now (the input phase calls it with the frame's).
    void Process(const std::vector<PointerEvent>& events);
    void Input() override;

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> clickTarget;
        bool handled = false;  ///< the press went to an interface element
    };

    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);

    std::map<int, PointerState> _pointers;
    float _dragThreshold = 10;
};

}  // namespace ef
