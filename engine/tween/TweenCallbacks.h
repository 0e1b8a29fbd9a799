#pragma once
// The optional parts of a tween, kept out of line so that the many tweens without
// callbacks stay small and the per-frame loop touches less memory.
#include <functional>

namespace ef {

struct TweenCallbacks {
    std::function<void()> onStart;         ///< first step after the delay
    std::function<void()> onUpdate;        ///< every step that moved the tween
    std::function<void()> onStepComplete;  ///< end of each loop
    std::function<void()> onComplete;      ///< the last loop ended (playing forwards)
    std::function<void()> onRewind;        ///< back at the start (playing backwards or Rewind)
    std::function<void()> onKill;          ///< killed, by any path (completion included)
    std::function<float(float)> customEase;  ///< replaces the curve when set
};

}  // namespace ef
