#pragma once
// One sample of the head's path: where the head was after a forward step.
#include "engine/math/Types.h"

namespace game {

struct MoveSegment {
    ef::Vector3 Position{0};
    ef::Quaternion Rotation{1, 0, 0, 0};
    /// The first generator laid down a ring since the previous sample, so removing this
    /// sample must remove a ring too.
    bool IsMeshSegment = false;

    MoveSegment() = default;
    MoveSegment(const ef::Vector3& position, const ef::Quaternion& rotation, bool isMeshSegment)
        : Position(position), Rotation(rotation), IsMeshSegment(isMeshSegment) {}
};

}  // namespace game
