/*
 * Captures a transform's pose and writes it back in local or world space. The record does not keep
 * which space it holds, so CopyTo needs the same isLocal as the capture.
 */
#include "game/framework/PositionRotation.h"

#include "engine/core/Transform.h"

namespace game {

PositionRotation::PositionRotation(const ef::Transform& node, bool isLocal)
    : Position(isLocal ? node.GetLocalPosition() : node.GetPosition()),
      Rotation(isLocal ? node.GetLocalRotation() : node.GetRotation()) {}

void PositionRotation::CopyTo(ef::Transform& node, bool isLocal) const {
    if (isLocal) {
        node.SetLocalPosition(Position);
        node.SetLocalRotation(Rotation);
    } else {
        node.SetPositionAndRotation(Position, Rotation);
    }
}

}  // namespace game
