/*
 * Turns a rotation from a start to an end that Startup fixes, both as Euler angles and as
 * quaternions. ApplyAt uses one pair or the other, depending on the mode.
 */
#include "engine/tween/RotationTweener.h"

#include "engine/math/MathUtil.h"

namespace ef {

RotationTweener::RotationTweener(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode)
    : _getter(std::move(getter)), _setter(std::move(setter)), _mode(mode), _endEuler(endEuler) {
    _duration = duration < 0 ? 0 : duration;
}

void RotationTweener::Startup() {
    Quaternion current = _getter();
    Vector3 currentEuler = Math::EulerAngles(current);
    Vector3 targetEuler = _relative ? currentEuler + _endEuler : _endEuler;
    if (_from) std::swap(currentEuler, targetEuler);
    _startEuler = currentEuler;
    _endEuler = targetEuler;
    _start = _from ? Math::Euler(currentEuler) : current;
    // A relative turn is multiplied onto the right of the current rotation, so it acts in the
    // rotated axes. The subtraction recovers the requested turn, because _endEuler already holds
    // the sum.
    _end = _relative && !_from ? current * Math::Euler(_endEuler - _startEuler) : Math::Euler(_endEuler);
}

void RotationTweener::ApplyAt(float position, int loop) {
    float e = EasedProgress(position);
    if (_mode == RotateMode::FastBeyond360) {
        Vector3 change = _endEuler - _startEuler;
        // From 0 to 90 degrees, loop 2 at e = 0.5 gives 90 * 2.5 = 225.
        float k = _loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        _setter(Math::Euler(_startEuler + change * (e + k)));
        return;
    }
    // glm::slerp (unlike Math::Slerp) does not clamp, so overshooting curves overshoot.
    _setter(glm::slerp(_start, _end, e));
}

}  // namespace ef
