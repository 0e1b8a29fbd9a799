#pragma once
// The black overlay that fades in before the level flow loads a scene. The level flow
// sits below the interface, so it knows the panel only through this role: the panel
// component registers itself at creation, and LevelController asks the registered one
// to show and for how long that takes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IDarkPanel {
public:
    virtual ~IDarkPanel() = default;
    /// Starts the fade to opaque black (in real time, unaffected by pause).
    virtual void Show() = 0;
    /// Seconds of real time the fade to black takes.
    virtual float ShowDuration() const = 0;

    /// The panel of the current scene, or null when none was created (or it is gone).
    static IDarkPanel* Instance();
    /// Called by the panel component at creation; `panel` must also be an IDarkPanel.
    static void Register(ef::Component* panel);
};

}  // namespace game
