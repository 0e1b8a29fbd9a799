#pragma once
// The game's seedable random generator. The same seed gives the same sequence on every
// machine: the mapping from raw bits to ranges is our own, not the standard library's
// distributions (whose output differs between implementations).
#include <cstdint>
#include <random>

namespace ef {

class Random {
public:
    static void InitState(uint32_t seed);
    /// Uniform in [minInclusive, maxExclusive); returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform in [0, 1], both ends included.
    static float Value();
    static uint32_t NextBits();
};

}  // namespace ef
