#pragma once
// Evaluation of the easing curves of Ease. The curves are plain functions so that a
// tween resolves its curve once (when its ease is set) and calls it through a pointer
// every step.
#include "engine/tween/Ease.h"

namespace ef {

class Easing {
public:
    /// Overshoot of the Back curves; period (in normalised time) of the Elastic ones.
    static constexpr float DefaultOvershoot = 1.70158f;
    static constexpr float DefaultPeriod = 0.3f;

    using Function = float (*)(float t, float overshoot, float period);

    /// The curve for `ease`; Unset and out-of-range values give OutQuad.
    static Function Get(Ease ease);
    /// Progress at normalised time `t`: exactly 0 at t <= 0 and exactly 1 at t >= 1.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot, float period = DefaultPeriod);
    static const char* Name(Ease ease);
};

}  // namespace ef
