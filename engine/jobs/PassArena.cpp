#include "engine/jobs/PassArena.h"

#include <algorithm>
#include <cstdint>

namespace ef {

namespace {
size_t RoundUp(size_t value) { return (value + PassArena::Alignment - 1) / PassArena::Alignment * PassArena::Alignment; }
}  // namespace

PassArena::PassArena(size_t initialBytes) {
    if (initialBytes) _blocks.push_back(MakeBlock(initialBytes));
}

PassArena::Block PassArena::MakeBlock(size_t bytes) {
    Block block;
    block.size = RoundUp(bytes);
    // Over-allocate so the first array can start on an aligned address.
    block.memory = std::make_unique<std::byte[]>(block.size + Alignment);
    _reserved += block.size;
    return block;
}

void* PassArena::AllocateBytes(size_t bytes) {
    bytes = RoundUp(bytes);
    if (_blocks.empty() || _blocks.back().size - _blocks.back().used < bytes) {
        // Grow geometrically so a pass needs few blocks even the first time.
        _blocks.push_back(MakeBlock(std::max(bytes, _reserved)));
    }
    Block& block = _blocks.back();
    auto base = reinterpret_cast<std::uintptr_t>(block.memory.get());
    const std::uintptr_t aligned = (base + Alignment - 1) / Alignment * Alignment;
    void* result = reinterpret_cast<void*>(aligned + block.used);
    block.used += bytes;
    _used += bytes;
    return result;
}

void PassArena::Reset() {
    if (_blocks.size() > 1) {
        // The pass needed several blocks: next time one block holds it all.
        const size_t total = _reserved;
        _blocks.clear();
        _reserved = 0;
        _blocks.push_back(MakeBlock(total));
    } else if (!_blocks.empty()) {
        _blocks.back().used = 0;
    }
    _used = 0;
}

}  // namespace ef
