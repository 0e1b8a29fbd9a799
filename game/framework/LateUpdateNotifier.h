#pragma once
// Tells routines whether the frame's per-frame updates are over: IsLateUpdate() is true
// from this component's LateUpdate until its next Update. One per level scene; without
// one the flag stays false.
#include "engine/core/Behaviour.h"

namespace game {

class LateUpdateNotifier : public ef::Behaviour {
    EF_COMPONENT(LateUpdateNotifier, ef::Behaviour)
public:
    static bool IsLateUpdate() { return _isLateUpdate; }

    void Update() override;
    void LateUpdate() override;
    /// Clears the flag, so that a scene without a notifier does not inherit a true one
    /// from the scene before (routines waiting on it would never go on).
    void OnDisable() override;

private:
    static inline bool _isLateUpdate = false;
};

}  // namespace game
