#pragma once
// Strips its object of its renderer and mesh holder, then itself, at creation, so that
// the object is not drawn in play; its other components, colliders included, stay.
#include "engine/core/Behaviour.h"

namespace game {

class MeshDestroyer : public ef::Behaviour {
    EF_COMPONENT(MeshDestroyer, ef::Behaviour)
public:
    void Awake() override;
};

}  // namespace game
