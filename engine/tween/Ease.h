#pragma once
// The easing curves a tween can follow. Each maps normalised time 0..1 to progress,
// with progress 0 at time 0 and 1 at time 1 (Back and Elastic overshoot in between).

namespace ef {

enum class Ease {
    Unset,  ///< the tween takes the default ease (Tweens::SetDefaultEase; OutQuad)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

}  // namespace ef
