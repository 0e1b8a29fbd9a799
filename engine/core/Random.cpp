#include "engine/core/Random.h"

namespace ef {

namespace {
std::mt19937& Generator() {
    static std::mt19937 engine(12345u);
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }
uint32_t Random::NextBits() { return Generator()(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling keeps the draw unbiased for any span.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = NextBits(); while (r >= limit);
    return static_cast<int>(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24 - 1] so both 0 and 1 can come out exactly.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace ef
