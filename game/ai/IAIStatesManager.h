#pragma once
// What the guard and the roster ask of a guard's state machine. The state machine
// component implements it; the guard and the roster reach it through a component
// reference set in the scene, so a guard without a state machine yet simply stands.
#include "game/ai/AIType.h"

namespace game {

struct TargetPositionInfo;

class IAIStatesManager {
public:
    virtual ~IAIStatesManager() = default;
    /// Patrolling guard, guard at a post or camera.
    virtual AIType GetAIType() const = 0;
    /// Enters the start state; called once by the roster when the level's guards switch on.
    virtual void Activate() = 0;
    /// The guard died: reset to the start state and remove the AI object.
    virtual void Deactivate() = 0;
    /// An alarm (a nearby body, a camera): walk to check `targetInfo`, unless the guard
    /// sees the octopus right now.
    virtual void ForceGoingToCheckState(const TargetPositionInfo& targetInfo) = 0;
};

}  // namespace game
