#pragma once
// Input state for the frame: pointers (fingers; the mouse is one finger) and keys.
// Platform code and the headless runner's input script push events in; the engine's
// input phase applies them, so both take exactly the same path. Screen coordinates are
// pixels with the origin at the bottom-left and y up.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Types.h"

namespace ef {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;             ///< finger id; the mouse is finger 0
    Vector2 position{0};    ///< screen pixels, origin bottom-left
};

/// Key names as the game uses them: "M", "R", "G", "KeypadPlus", "KeypadMinus",
/// "Escape", "Space", letters and digits.
using KeyCode = std::string;

class Input {
public:
    // --- Feeding (platform, input scripts, tests) ---
    static void QueuePointer(const PointerEvent& e);
    static void QueueKey(const KeyCode& key, bool down);
    /// Applies the queued events: called once per frame in the engine's input phase.
    static void BeginFrame();
    static void Reset();

    // --- Queries ---
    /// The events applied this frame, in order (the interface dispatches from them).
    static const std::vector<PointerEvent>& PointerEvents();
    /// The key presses and releases applied this frame, in order (a recorder reads them).
    static const std::vector<std::pair<KeyCode, bool>>& KeyEvents();
    static bool GetPointer(int id = 0);          ///< held
    static bool GetPointerDown(int id = 0);      ///< went down this frame
    static bool GetPointerUp(int id = 0);        ///< went up this frame
    static Vector2 PointerPosition(int id = 0);  ///< last known position
    static int PointerCount();                   ///< fingers held now
    static bool GetKey(const KeyCode& key);
    static bool GetKeyDown(const KeyCode& key);
    static bool GetKeyUp(const KeyCode& key);
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);
};

}  // namespace ef
