/*
 * Routes each pointer's down, move and up to interface handlers or to the unhandled callbacks.
 * Down makes the choice: it raycasts, picks the press, click and drag targets and stores them
 * under the pointer's id. Move and Up follow that record, so either one without an earlier down is
 * dropped. Up raycasts again to see whether the pointer is still over its click target.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiSystem.h"

namespace ef {

namespace {

// The enabled components of `go` that implement H.
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    // Handlers are gathered before the first is called, so one that adds a component does not
    // disturb the walk over the object's list.
    std::vector<H*> out;
    if (!go || !go->ActiveInHierarchy()) return out;
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsEnabled() && !c->IsDestroyPending()) out.push_back(h);
    return out;
}

// The nearest object from `go` upwards with a handler of type H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    // An object whose matching components are all disabled counts as having none, and the search
    // goes on to its parent.
    for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->GetParent())
        if (!HandlersOn<H>(t->GetGameObject()).empty()) return t->GetGameObject();
    return nullptr;
}

template <class H, class Fn>
void Send(GameObject* go, PointerEventData& data, Fn call) {
    for (H* h : HandlersOn<H>(go)) call(h, data);
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

// Creates the system on first use. Find never does, and gives null when there is no engine or no
// system yet.
EventSystem& EventSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<EventSystem>()) return *s;
    return *engine.CreateSystem<EventSystem>();
}

EventSystem* EventSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<EventSystem>();
}

GameObject* EventSystem::RaycastTop(Vector2 p) {
    auto hits = UiSystem::Get().Raycast(p);
    return hits.empty() ? nullptr : hits.front()->GetGameObject();
}

bool EventSystem::IsPointerOverInterface(int id) const {
    // Records last from down to up, so a released pointer gives false.
    auto it = _pointers.find(id);
    return it != _pointers.end() && it->second.handled;
}

void EventSystem::Input() { Process(Input::PointerEvents()); }

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    if (events.empty()) return;
    // Hit tests depend on where elements lie, so the layout is settled first, once for the whole
    // list.
    UiSystem::Get().Layout();
    for (const PointerEvent& e : events) {
        switch (e.phase) {
            case PointerPhase::Down: Down(e); break;
            case PointerPhase::Move: Move(e); break;
            case PointerPhase::Up: Up(e); break;
        }
    }
}

void EventSystem::Down(const PointerEvent& e) {
    PointerState& s = _pointers[e.id];
    // If an earlier up with this id never came, its drag and targets must not leak into the new
    // press.
    s = PointerState{};
    PointerEventData& d = s.data;
    d.pointerId = e.id;
    d.position = d.pressPosition = e.position;
    GameObject* hit = RaycastTop(e.position);
    d.pointerCurrentRaycast = hit;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    GameObject* up = FindHandler<IPointerUpHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    // The press target: what takes the down, else what would take the click or the up.
    GameObject* press = down ? down : (click ? click : up);
    d.pointerPress = press;
    d.pointerDrag = drag;
    d.eligibleForClick = true;
    s.clickTarget = click;
    // Decided once per press: later moves and the up go the same way, even if the pointer crosses
    // an element meanwhile.
    s.handled = press || drag;
    if (down) Send<IPointerDownHandler>(down, d, [](auto* h, auto& data) { h->OnPointerDown(data); });
    if (!s.handled) UnhandledPointerDown.Invoke(d);
}

void EventSystem::Move(const PointerEvent& e) {
    auto it = _pointers.find(e.id);
    if (it == _pointers.end()) return;
    PointerState& s = it->second;
    PointerEventData& d = s.data;
    d.delta = e.position - d.position;
    d.position = e.position;
    if (!s.handled) {
        UnhandledPointerMove.Invoke(d);
        return;
    }
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press position, so small steps add up: with a threshold of 10, two moves
    // of 6 the same way start the drag on the second.
    if (!d.dragging && glm::length(e.position - d.pressPosition) >= _dragThreshold) {
        d.dragging = true;
        Send<IBeginDragHandler>(drag, d, [](auto* h, auto& data) { h->OnBeginDrag(data); });
        // A drag taken by another element ends the press: up now, and no click.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            Send<IPointerUpHandler>(press, d, [](auto* h, auto& data) { h->OnPointerUp(data); });
            // Cleared so that Up does not send a second OnPointerUp. When press and drag share one
            // object, this block is skipped and a click stays possible.
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
    if (d.dragging) Send<IDragHandler>(drag, d, [](auto* h, auto& data) { h->OnDrag(data); });
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = _pointers.find(e.id);
    if (it == _pointers.end()) return;
    // Copied and erased before any callback runs, so a handler that asks about this pointer
    // already finds it released.
    PointerState s = it->second;
    _pointers.erase(it);
    PointerEventData& d = s.data;
    d.delta = e.position - d.position;
    d.position = e.position;
    if (!s.handled) {
        UnhandledPointerUp.Invoke(d);
        return;
    }
    GameObject* hit = RaycastTop(e.position);
    d.pointerCurrentRaycast = hit;
    if (GameObject* press = d.pointerPress.Get())
        Send<IPointerUpHandler>(press, d, [](auto* h, auto& data) { h->OnPointerUp(data); });
    GameObject* click = s.clickTarget.Get();
    // Compares the click handlers found, not the graphics hit: going down on one child of a button
    // and up on another still clicks.
    if (click && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == click)
        Send<IPointerClickHandler>(click, d, [](auto* h, auto& data) { h->OnPointerClick(data); });
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get())
            Send<IEndDragHandler>(drag, d, [](auto* h, auto& data) { h->OnEndDrag(data); });
}

}  // namespace ef
