#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/jobs/Float4.h"

namespace ef {
namespace {

// The cone directions come from SinCos: each value within 1e-7 of the exact one, over
// whole turns either way, at the quarter turns where it switches polynomial and sign,
// and for the large angles a yaw may reach.
TEST(SinCos, StaysWithinATenMillionthOfTheExactValues) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> large(-9999, 9999);
    double worst = 0;
    auto check = [&](float a, float b, float c, float d) {
        Float4 s, co;
        Simd::SinCos(Float4::Set(a, b, c, d), s, co);
        const float in[4] = {a, b, c, d};
        for (int k = 0; k < 4; ++k) {
            worst = std::max(worst, std::fabs(s.Lane(k) - std::sin(static_cast<double>(in[k]))));
            worst = std::max(worst, std::fabs(co.Lane(k) - std::cos(static_cast<double>(in[k]))));
        }
    };
    for (int i = -200000; i < 200000; i += 4) {
        auto radians = [](int step) { return static_cast<float>(step) * 0.01f * (3.14159265358979f / 180.0f); };
        check(radians(i), radians(i + 1), radians(i + 2), radians(i + 3));
    }
    for (int q = -40; q <= 40; ++q) {
        const float quarter = static_cast<float>(q) * 1.57079632679f;
        check(quarter, std::nextafter(quarter, 1e9f), std::nextafter(quarter, -1e9f), quarter + 0.785f);
    }
    for (int i = 0; i < 10000; ++i) check(large(rng), large(rng), large(rng), large(rng));
    EXPECT_LT(worst, 1e-7);

    Float4 s, c;
    Simd::SinCos(Float4::Set(0, 0, 0, 0), s, c);
    EXPECT_EQ(s.Lane(0), 0.0f);
    EXPECT_EQ(c.Lane(0), 1.0f);
}

}  // namespace
}  // namespace ef
