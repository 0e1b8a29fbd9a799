// The seedable generator: repeatable sequences and the ends of its ranges.
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace ef;

namespace {
std::vector<float> Draws(uint32_t seed, int n, float min, float max) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(min, max));
    return out;
}
}  // namespace

TEST(Random, AReseededGeneratorRepeatsItsSequence) {
    std::vector<float> first = Draws(42, 200, -1, 1);
    EXPECT_EQ(Draws(42, 200, -1, 1), first);
    EXPECT_NE(Draws(43, 200, -1, 1), first);

    // Each engine starts from its settings' seed.
    std::vector<int> a, b;
    {
        Engine engine;
        for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    }
    {
        Engine engine;
        for (int i = 0; i < 50; ++i) b.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(a, b);
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 4), 5);
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangesIncludeBothEnds) {
    // Seeds whose first thousand draws hold the extreme raw values: a half-open mapping
    // would never give exactly the maximum.
    std::vector<float> high = Draws(10694, 1000, 2, 5);
    EXPECT_EQ(*std::max_element(high.begin(), high.end()), 5.0f);
    std::vector<float> low = Draws(12837, 1000, 2, 5);
    EXPECT_EQ(*std::min_element(low.begin(), low.end()), 2.0f);
    for (float v : high) {
        EXPECT_GE(v, 2.0f);
        EXPECT_LE(v, 5.0f);
    }
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}
