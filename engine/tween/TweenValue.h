#pragma once
// Arithmetic a value tween needs of its value type: interpolation (exact at both ends),
// and the sum and difference used by relative and incremental tweens.
#include "engine/math/Types.h"

namespace ef {

template <class T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a * (1 - t) + b * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float k) { return a * k; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        float u = 1 - t;
        return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
};

}  // namespace ef
