#pragma once
// What the fields of view read of the octopus each frame, gathered in one place: the
// node the AI tracks, the point the sight rays aim at, the way the head moves, the
// safe-zone flag and the stealth factor. Read() asks the installed source, by default the
// scene's Player and its PlayerInfo; a scene without an octopus has nothing to see.
#include <functional>

#include "engine/math/Types.h"

namespace ef {
class Transform;
}

namespace game {

struct FieldOfViewTarget {
    ef::Transform* playerTransform = nullptr;  ///< the node the AI treats as the octopus
    ef::Vector3 playerPosition{0};             ///< position of the octopus's own node
    ef::Vector3 detectionPoint{0};             ///< where sight rays aim
    ef::Vector3 bodyDirection{0, 0, 1};        ///< the way the head moves
    ef::Vector3 playerForward{0, 0, 1};        ///< forward axis of the octopus's own node
    bool inSafe = true;                        ///< in a safe zone: never seen
    float sneak = 1;                           ///< stealth factor; cones are divided by it

    using Source = std::function<bool(FieldOfViewTarget&)>;
    /// Replaces the source (tests install their own); an empty one restores the default.
    static void SetSource(Source source);
    /// Fills `out` from the source; false when there is no octopus to look at.
    static bool Read(FieldOfViewTarget& out);
};

}  // namespace game
