/*
 * Puts a segment's node at a given pose, writing position and rotation in one call.
 */
#include "game/octopus/FormMeshSegment.h"

#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(FormMeshSegment)

void FormMeshSegment::Create(const ef::Vector3& position, const ef::Quaternion& rotation) {
    GetTransform()->SetPositionAndRotation(position, rotation);
}

}  // namespace game
