#pragma once
// Builds the demo canvas (DemoCanvas) when its scene loads, so a scene file of one
// object shows everything the interface module draws: that is how the executable takes
// a screenshot of it (--assets assets/demos/ui --screenshot FILE).
#include "engine/core/Component.h"

namespace ef {

class DemoCanvasLoader final : public Component {
    EF_COMPONENT(DemoCanvasLoader, Component)
public:
    static void Reflect(TypeBuilder<DemoCanvasLoader>&) {}
    /// Called once when the scene's objects exist: builds the canvas beside this object.
    void Awake() override;
};

}  // namespace ef
