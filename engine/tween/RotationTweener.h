#pragma once
// A tween of a rotation: along the shortest arc, or angle by angle for turns of more
// than half a circle.
#include <functional>

#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCore.h"
#include "engine/math/Types.h"

namespace ef {

class RotationTweener final : public TweenCore {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(const Quaternion&)>;

    /// `endEuler` in degrees (Z, then X, then Y, like the transforms).
    RotationTweener(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode);

protected:
    void Startup() override;
    void ApplyAt(float position, int loop) override;

private:
    Getter _getter;
    Setter _setter;
    RotateMode _mode;
    Vector3 _endEuler;
    Vector3 _startEuler{0};
    Quaternion _start{1, 0, 0, 0};
    Quaternion _end{1, 0, 0, 0};
};

}  // namespace ef
