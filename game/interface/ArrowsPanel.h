#pragma once
// The canvas node every on-screen pointer lives under (scene singleton). Pointers are
// moved here when they are set up and are kept inside its rectangle, so the panel's
// margins decide how close to the screen's edges a pointer may sit.
#include "engine/core/Behaviour.h"

namespace ef {
class RectTransform;
}

namespace game {

class ArrowsPanel : public ef::Behaviour {
    EF_COMPONENT(ArrowsPanel, ef::Behaviour)
public:
    static ArrowsPanel* Instance();
    /// The panel's rectangle; null while no scene holds a panel.
    static ef::RectTransform* Panel();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
