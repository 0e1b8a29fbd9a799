#pragma once
// A tween of one value reached through a getter and a setter: the form every property
// tween takes (positions, scales, colours, fields of view, plain floats).
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace ef {

template <class T>
class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(Getter getter, Setter setter, const T& end, float duration)
        : _setter(std::move(setter)), _end(end), _getter(std::move(getter)) {
        _duration = duration < 0 ? 0 : duration;
    }

    /// Start value captured when the tween first started (for tests and tools).
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Startup() override {
        T current = _getter();
        if (_from) {
            _start = _relative ? TweenValue<T>::Add(current, _end) : _end;
            _end = current;
        } else {
            _start = current;
            if (_relative) _end = TweenValue<T>::Add(current, _end);
        }
        _change = TweenValue<T>::Sub(_end, _start);
    }

    void ApplyAt(float position, int loop) override {
        float e = EasedProgress(position);
        if (_loopType == LoopType::Incremental && loop > 0) {
            T offset = TweenValue<T>::Scale(_change, static_cast<float>(loop));
            _setter(TweenValue<T>::Add(TweenValue<T>::Lerp(_start, _end, e), offset));
        } else {
            _setter(TweenValue<T>::Lerp(_start, _end, e));
        }
    }

private:
    Setter _setter;  // hot: used every step
    T _start{};
    T _end;
    T _change{};
    Getter _getter;  // cold: once, at the start
};

}  // namespace ef
