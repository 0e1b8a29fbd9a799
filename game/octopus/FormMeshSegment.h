#pragma once
// A body segment object: marks a laid-down ring of the tentacle so the body has a
// physical presence (its colliders, on layer 31, are what the head notices when it
// crosses its own body).
#include "engine/core/Behaviour.h"

namespace game {

class FormMeshSegment : public ef::Behaviour {
    EF_COMPONENT(FormMeshSegment, ef::Behaviour)
public:
    /// Places the segment's node at this pose.
    void Create(const ef::Vector3& position, const ef::Quaternion& rotation);
};

}  // namespace game
