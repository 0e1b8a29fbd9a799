#pragma once
#include "engine/core/Core.h"

namespace tweentest {

/// Steps `engine` for `seconds` in frames of `dt` (real time; scaled by the time scale).
inline void Step(ef::Engine& engine, float seconds, float dt = 1.0f / 60) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
}

}  // namespace tweentest
