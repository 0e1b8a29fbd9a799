#pragma once
// What the player feels and sees when a thrown body or prop strikes: the interface's hit
// effect over the point (when the scene has an effect creator), one selection pulse and
// the haptic moment's info line.
#include <string>

#include "engine/math/Types.h"

namespace game {

class HitFeedback {
public:
    /// Effect at `worldPoint` (skipped when `withEffect` is false), pulse, then `message`.
    static void Play(const ef::Vector3& worldPoint, const std::string& message, bool withEffect = true);
};

}  // namespace game
