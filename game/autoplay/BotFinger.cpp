/*
 * Lift, Hold and Steer only record the wanted state; Apply compares it with the finger's present
 * state and queues at most one event per call. A moved anchor therefore takes up to three calls:
 * up, down at the new anchor, then the drag.
 */
#include "game/autoplay/BotFinger.h"

#include "engine/core/Input.h"

namespace game {

void BotFinger::Lift() { _wantDown = false; }

void BotFinger::Hold(ef::Vector2 point) {
    _wantDown = true;
    _wantAnchor = _wantPosition = glm::round(point);
}

void BotFinger::Steer(ef::Vector2 anchor, ef::Vector2 direction, float reach) {
    _wantDown = true;
    _wantAnchor = glm::round(anchor);
    const float length = glm::length(direction);
    // Whole pixels, as a touch screen reports them.
    _wantPosition = glm::round(length > 1e-5f ? anchor + direction / length * reach : anchor);
}

void BotFinger::Apply() {
    // Anchors are rounded to whole pixels, so half a pixel separates an unchanged anchor from a
    // moved one.
    if (_down && (!_wantDown || glm::length(_wantAnchor - _anchor) > 0.5f)) {
        // Lifted, or to be pressed somewhere else: the press comes next frame.
        ef::Input::QueuePointer({ef::PointerPhase::Up, 0, _position});
        _down = false;
        return;
    }
    if (!_down && _wantDown) {
        _anchor = _position = _wantAnchor;
        ef::Input::QueuePointer({ef::PointerPhase::Down, 0, _anchor});
        _down = true;
        return;
    }
    if (_down && glm::length(_wantPosition - _position) > 0.5f) {
        _position = _wantPosition;
        ef::Input::QueuePointer({ef::PointerPhase::Move, 0, _position});
    }
}

}  // namespace game
