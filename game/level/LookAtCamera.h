#pragma once
// A flat sprite or label that takes the main camera's orientation after every frame's
// updates, so it lies parallel to the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LookAtCamera : public ef::Behaviour {
    EF_COMPONENT(LookAtCamera, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<LookAtCamera>&) {}

    void Start() override;
    void LateUpdate() override;

    ef::Ref<ef::Transform> _cameraTransform;
};

}  // namespace game
