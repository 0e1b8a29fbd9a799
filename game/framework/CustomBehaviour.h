#pragma once
// Base of the components that take part in the scene's four start-up phases. The
// scene's StartAndAwakeQueue calls the phases on every CustomBehaviour of the scene,
// active or not, in four sweeps: every EarlyAwake before any LateAwake, every LateAwake
// before any EarlyStart, every EarlyStart before any LateStart. Components created
// after the scene's creation (instantiated in play) get none of them. The engine's own
// Awake/Start still run as usual; a component may use both.
#include "engine/core/Behaviour.h"

namespace game {

class CustomBehaviour : public ef::Behaviour {
    EF_COMPONENT(CustomBehaviour, ef::Behaviour)
public:
    /// First sweep, during the queue's Awake.
    virtual void EarlyAwake() {}
    /// Second sweep, right after every EarlyAwake.
    virtual void LateAwake() {}
    /// Third sweep, before the queue's first frame.
    virtual void EarlyStart() {}
    /// Fourth sweep, right after every EarlyStart.
    virtual void LateStart() {}
};

}  // namespace game
