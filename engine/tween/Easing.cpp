/*
 * Computes tween progress from normalised time with stateless functions that share one signature,
 * so a single table can hold them all. The EF_EASE macro generates each curve with its end clamps,
 * and kCurves pairs it with a name in the order of Ease. Get, Evaluate and Name all go through
 * Lookup, which turns the enum value into a table row.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace ef {

namespace {

using Math::Pi;
constexpr float HalfPi = Pi * 0.5f;

// Every curve is clamped at both ends so that a finished tween lands exactly on its end
// value (the formulas of Expo and Elastic only come close to 0 and 1).
#define EF_EASE(name, body)                                        \
    float name(float t, float s, float p) {                        \
        (void)s;                                                   \
        (void)p;                                                   \
        if (t <= 0) return 0;                                      \
        if (t >= 1) return 1;                                      \
        body                                                       \
    }

// Four parabolas joined at t = 1/d, 2/d and 2.5/d, about 0.364, 0.727 and 0.909. The later ones
// dip to 0.75, 0.9375 and 0.984375. At t = 0.5 the second applies: the offset from its centre is
// about -0.045, giving 0.015625 + 0.75 = 0.765625.
float BounceOut(float t) {
    // n is d squared, which makes the pieces meet at exactly 1; changing one without the other
    // would leave jumps.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticOut(float t, float amplitude, float period) {
    // asin needs an argument of at most 1, so smaller amplitudes are raised to 1.
    float a = amplitude < 1 ? 1 : amplitude;
    // The shift makes the curve start at 0. With amplitude 1 it is a quarter period, so at t = 0
    // the sine is -1 and the result is -1 + 1. The period is a divisor below and must not be zero.
    float shift = period / (2 * Pi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * Pi) / period) + 1;
}

// In the curves from here on, s matters only to Back and p only to Elastic. InOut forms play the
// In shape at half size up to 0.5, then the Out shape: InOutQuad gives 0.125 at 0.25 and 0.875 at
// 0.75. InElastic and InBounce mirror their Out form as 1 - Out(1 - t). A body must not contain a
// comma outside parentheses, or the preprocessor would split it into extra arguments.
EF_EASE(Linear, return t;)
EF_EASE(InSine, return 1 - std::cos(t * HalfPi);)
EF_EASE(OutSine, return std::sin(t * HalfPi);)
EF_EASE(InOutSine, return -0.5f * (std::cos(Pi * t) - 1);)
EF_EASE(InQuad, return t * t;)
EF_EASE(OutQuad, return t * (2 - t);)
EF_EASE(InOutQuad, return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;)
EF_EASE(InCubic, return t * t * t;)
EF_EASE(OutCubic, float u = t - 1; return u * u * u + 1;)
EF_EASE(InOutCubic, if (t < 0.5f) return 4 * t * t * t; float u = 2 * t - 2; return 0.5f * u * u * u + 1;)
EF_EASE(InQuart, return t * t * t * t;)
EF_EASE(OutQuart, float u = t - 1; return 1 - u * u * u * u;)
EF_EASE(InOutQuart, if (t < 0.5f) return 8 * t * t * t * t; float u = t - 1; return 1 - 8 * u * u * u * u;)
EF_EASE(InQuint, return t * t * t * t * t;)
EF_EASE(OutQuint, float u = t - 1; return 1 + u * u * u * u * u;)
EF_EASE(InOutQuint, if (t < 0.5f) return 16 * t * t * t * t * t; float u = 2 * t - 2; return 0.5f * u * u * u * u * u + 1;)
EF_EASE(InExpo, return std::pow(2.0f, 10 * (t - 1));)
EF_EASE(OutExpo, return 1 - std::pow(2.0f, -10 * t);)
EF_EASE(InOutExpo, if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10); return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);)
EF_EASE(InCirc, return 1 - std::sqrt(1 - t * t);)
EF_EASE(OutCirc, float u = t - 1; return std::sqrt(1 - u * u);)
EF_EASE(InOutCirc, if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t)); float u = 2 * t - 2; return 0.5f * (std::sqrt(1 - u * u) + 1);)
EF_EASE(InBack, return t * t * ((s + 1) * t - s);)
EF_EASE(OutBack, float u = t - 1; return u * u * ((s + 1) * u + s) + 1;)
EF_EASE(InOutBack, float k = s * 1.525f; float u = 2 * t;
        if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
        u -= 2; return 0.5f * (u * u * ((k + 1) * u + k) + 2);)
EF_EASE(InElastic, return 1 - ElasticOut(1 - t, 1, p);)
EF_EASE(OutElastic, return ElasticOut(t, 1, p);)
EF_EASE(InOutElastic, if (t < 0.5f) return 0.5f * (1 - ElasticOut(1 - 2 * t, 1, p * 1.5f));
        return 0.5f * ElasticOut(2 * t - 1, 1, p * 1.5f) + 0.5f;)
EF_EASE(InBounce, return 1 - BounceOut(1 - t);)
EF_EASE(OutBounce, return BounceOut(t);)
EF_EASE(InOutBounce, if (t < 0.5f) return 0.5f * (1 - BounceOut(1 - 2 * t)); return 0.5f * BounceOut(2 * t - 1) + 0.5f;)

#undef EF_EASE

struct Entry {
    Easing::Function fn;
    const char* name;
};

// Indexed by Ease; Unset reads OutQuad.
const Entry kCurves[] = {
    {OutQuad, "Unset"},       {Linear, "Linear"},
    {InSine, "InSine"},       {OutSine, "OutSine"},       {InOutSine, "InOutSine"},
    {InQuad, "InQuad"},       {OutQuad, "OutQuad"},       {InOutQuad, "InOutQuad"},
    {InCubic, "InCubic"},     {OutCubic, "OutCubic"},     {InOutCubic, "InOutCubic"},
    {InQuart, "InQuart"},     {OutQuart, "OutQuart"},     {InOutQuart, "InOutQuart"},
    {InQuint, "InQuint"},     {OutQuint, "OutQuint"},     {InOutQuint, "InOutQuint"},
    {InExpo, "InExpo"},       {OutExpo, "OutExpo"},       {InOutExpo, "InOutExpo"},
    {InCirc, "InCirc"},       {OutCirc, "OutCirc"},       {InOutCirc, "InOutCirc"},
    {InBack, "InBack"},       {OutBack, "OutBack"},       {InOutBack, "InOutBack"},
    {InElastic, "InElastic"}, {OutElastic, "OutElastic"}, {InOutElastic, "InOutElastic"},
    {InBounce, "InBounce"},   {OutBounce, "OutBounce"},   {InOutBounce, "InOutBounce"},
};
// This catches a missing or surplus row but not two swapped ones, so a new curve must take the
// same position in Ease and in the table.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<int>(Ease::Count));

const Entry& Lookup(Ease ease) {
    int i = static_cast<int>(ease);
    // Count itself is out of range too. Falling back to row 0 gives such values the OutQuad curve
    // and the name "Unset".
    if (i < 0 || i >= static_cast<int>(Ease::Count)) i = 0;
    return kCurves[i];
}

}  // namespace

// A call through the returned pointer has no default arguments, so overshoot and period must both
// be passed.
Easing::Function Easing::Get(Ease ease) { return Lookup(ease).fn; }

// Results can leave 0..1: InBack at t = 0.5 with the default overshoot gives about -0.088.
float Easing::Evaluate(Ease ease, float t, float overshoot, float period) { return Lookup(ease).fn(t, overshoot, period); }

// Returns a string literal, so the pointer is never null and stays valid for the whole run.
const char* Easing::Name(Ease ease) { return Lookup(ease).name; }

}  // namespace ef
