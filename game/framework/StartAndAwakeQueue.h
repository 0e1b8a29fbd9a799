#pragma once
// Runs the four start-up phases of CustomBehaviour for the whole scene. One per level
// scene: a second queue would run every phase twice.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/CustomBehaviour.h"

namespace game {

class StartAndAwakeQueue : public ef::Behaviour {
    EF_COMPONENT(StartAndAwakeQueue, ef::Behaviour)
public:
    /// Collects every CustomBehaviour of the loaded scenes (inactive objects included,
    /// in the engine's listing order), then runs EarlyAwake and LateAwake over them.
    void Awake() override;
    /// EarlyStart, then LateStart, over the same array.
    void Start() override;

    /// The components collected at creation; never refreshed.
    const std::vector<ef::Ref<CustomBehaviour>>& Initializers() const { return _initializers; }

private:
    /// One sweep; a phase that throws is logged and the sweep goes on with the others.
    void Sweep(void (CustomBehaviour::*phase)(), const char* name);

    std::vector<ef::Ref<CustomBehaviour>> _initializers;
};

}  // namespace game
