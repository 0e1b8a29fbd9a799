#pragma once
// The canvas node that parents interface pieces moved onto the canvas at run time (the
// collected-tentacle marker, the kill-streak picture). One per level scene's canvas.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class DynamicPanel : public ef::Behaviour {
    EF_COMPONENT(DynamicPanel, ef::Behaviour)
public:
    /// Set when a scene's panel is created; null while none exists.
    static ef::Transform* Node();

    void Awake() override;
};

}  // namespace game
