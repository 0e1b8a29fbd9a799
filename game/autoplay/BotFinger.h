#pragma once
// The bot's one finger. Each frame the bot says where the finger should be (lifted,
// held at a point, or dragged from an anchor toward a direction) and the finger turns
// the difference into the pointer events a player's finger makes, queued into the
// engine's input exactly as the platform queues a real touch. At most one press or
// release per frame, so every touch lasts at least a frame, as on a phone.
#include "engine/math/Types.h"

namespace game {

class BotFinger {
public:
    /// Lifted.
    void Lift();
    /// Down at `point` (screen pixels) and held still there.
    void Hold(ef::Vector2 point);
    /// Down at `anchor` and moved `reach` pixels toward the floor direction `direction`
    /// (x, z); the input panel reads screen x as world x and screen y as world z. A zero
    /// direction holds the finger on the anchor.
    void Steer(ef::Vector2 anchor, ef::Vector2 direction, float reach);

    /// Queues this frame's events toward the wanted state.
    void Apply();

    bool IsDown() const { return _down; }
    ef::Vector2 Position() const { return _position; }
    ef::Vector2 Anchor() const { return _anchor; }

private:
    bool _wantDown = false;
    ef::Vector2 _wantAnchor{0}, _wantPosition{0};
    bool _down = false;
    ef::Vector2 _anchor{0}, _position{0};
};

}  // namespace game
