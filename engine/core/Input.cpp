/*
 * Turns queued pointer and key events into held, pressed and released answers for one frame, kept
 * in a single process-wide state. Queueing only appends; BeginFrame drops the previous frame's
 * edges, moves the queues into the frame lists and replays them in order. An event queued after
 * BeginFrame therefore shows up in the queries only after the next one.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace ef {

namespace {
// `held` lasts across frames, while `down` and `up` last one. A press and release queued for the
// same frame leave both edges set and `held` false, so a quick tap is not lost.
struct PointerState {
    bool held = false, down = false, up = false;
    Vector2 position{0};
};
struct InputState {
    std::vector<PointerEvent> queuedPointers;
    std::vector<std::pair<KeyCode, bool>> queuedKeys;
    std::vector<std::pair<KeyCode, bool>> frameKeys;
    std::vector<PointerEvent> framePointers;
    std::map<int, PointerState> pointers;
    std::set<KeyCode> held, down, up;
    Vector2 screen{1080, 1920};
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

void Input::QueuePointer(const PointerEvent& e) { S().queuedPointers.push_back(e); }
void Input::QueueKey(const KeyCode& key, bool down) { S().queuedKeys.emplace_back(key, down); }

void Input::BeginFrame() {
    auto& s = S();
    // Entries stay in the map after a finger lifts, so its last position can still be read.
    for (auto& [id, p] : s.pointers) p.down = p.up = false;
    s.down.clear();
    s.up.clear();
    s.framePointers = std::move(s.queuedPointers);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new events
    // are queued.
    s.queuedPointers.clear();
    for (const auto& e : s.framePointers) {
        // Creates the state on a finger's first event. A Move changes only the position, so it
        // never makes a pointer held.
        auto& p = s.pointers[e.id];
        p.position = e.position;
        if (e.phase == PointerPhase::Down) {
            p.held = true;
            p.down = true;
        } else if (e.phase == PointerPhase::Up) {
            p.held = false;
            p.up = true;
        }
    }
    s.frameKeys = std::move(s.queuedKeys);
    s.queuedKeys.clear();
    for (auto& [key, isDown] : s.frameKeys) {
        // A repeated press of a held key, or a release of one not held, makes no edge, though
        // KeyEvents still lists it.
        if (isDown && !s.held.count(key)) {
            s.held.insert(key);
            s.down.insert(key);
        } else if (!isDown && s.held.count(key)) {
            s.held.erase(key);
            s.up.insert(key);
        }
    }
}

void Input::Reset() {
    // Saved because the fresh state would fall back to 1080 by 1920.
    Vector2 screen = S().screen;
    S() = InputState{};
    S().screen = screen;
}

const std::vector<PointerEvent>& Input::PointerEvents() { return S().framePointers; }
const std::vector<std::pair<KeyCode, bool>>& Input::KeyEvents() { return S().frameKeys; }

// Uses find rather than operator[], so asking about an unknown finger adds no entry.
static const PointerState* Find(int id) {
    auto it = S().pointers.find(id);
    return it == S().pointers.end() ? nullptr : &it->second;
}

bool Input::GetPointer(int id) { auto* p = Find(id); return p && p->held; }
bool Input::GetPointerDown(int id) { auto* p = Find(id); return p && p->down; }
bool Input::GetPointerUp(int id) { auto* p = Find(id); return p && p->up; }
Vector2 Input::PointerPosition(int id) { auto* p = Find(id); return p ? p->position : Vector2(0); }
int Input::PointerCount() {
    // Counts held pointers instead of taking the map's size, which includes lifted fingers.
    return static_cast<int>(std::count_if(S().pointers.begin(), S().pointers.end(), [](auto& kv) { return kv.second.held; }));
}
bool Input::GetKey(const KeyCode& key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(const KeyCode& key) { return S().down.count(key) > 0; }
bool Input::GetKeyUp(const KeyCode& key) { return S().up.count(key) > 0; }
Vector2 Input::ScreenSize() { return S().screen; }
void Input::SetScreenSize(Vector2 size) { S().screen = size; }

}  // namespace ef
