#pragma once
// Puts the processor caches in the state a frame's pass meets them in: the rest of the
// frame (physics, animation, drawing) has just gone through them with its own data.
// Calling Evict() before each timed pass makes it a cold pass, the same for every side
// of a comparison.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

class ColdCaches {
public:
    /// `bytes` well above the last-level cache.
    explicit ColdCaches(size_t bytes = 64u << 20) : _lines(bytes / sizeof(std::uint64_t), 1) {}

    /// Reads and writes every line of the buffer once.
    void Evict() {
        std::uint64_t sum = 0;
        for (size_t i = 0; i < _lines.size(); i += 8) {
            sum += _lines[i];
            _lines[i] = sum;
        }
        _sink = sum;
    }

private:
    std::vector<std::uint64_t> _lines;
    volatile std::uint64_t _sink = 0;
};

}  // namespace bench
