#pragma once
// A security camera as the roster sees it when a guard is struck down nearby. The
// vision folder's camera handler implements it; the roster finds every component of
// the scene that does at the end of the start delay.
#include "engine/math/Types.h"

namespace game {

struct TargetPositionInfo;

class IVideocameraSecurityHandler {
public:
    virtual ~IVideocameraSecurityHandler() = default;
    /// World position used for the alarm radius.
    virtual ef::Vector3 Position() const = 0;
    /// Sends the camera's guards to check `targetInfo`.
    virtual void Alarm(const TargetPositionInfo& targetInfo) = 0;
};

}  // namespace game
