#pragma once
// What a guard's or camera's AI needs of its field of view: whether the octopus is seen
// now, where it was last seen, and which colour to show. The fields of view live in the
// vision folder, above the AI; the AI holds them through this interface.
#include "engine/math/Types.h"
#include "game/game_controller/FOVMaterial.h"

namespace game {

class IFieldOfView {
public:
    virtual ~IFieldOfView() = default;
    /// The octopus is seen now (rewritten every frame after the updates for guards).
    virtual bool TargetIsDetected() const = 0;
    /// Forgets the current detection (the AI resets to its start state).
    virtual void CancelTargetDetection() = 0;
    /// Colours the cone for an alert level; a value outside the three changes nothing.
    virtual void SetFOVColor(FOVMaterial materialState) = 0;
    /// Where the octopus was when last recorded, and the way it was moving.
    virtual ef::Vector3 LastPlayerPosition() const = 0;
    virtual ef::Vector3 LastPlayerDirection() const = 0;
};

}  // namespace game
