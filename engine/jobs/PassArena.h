#pragma once
// Temporary arrays for one pass (a frame, or one batch of jobs): allocation is a pointer
// bump, and Reset() frees every array of the pass at once. After the first few passes
// the arena holds one block big enough for a whole pass and allocates nothing more.
//
// Threads: Allocate and Reset belong to one thread (the one that schedules the pass);
// jobs may read and write the arrays they are given, until Reset. Reset only after the
// last job using the arrays is complete.
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace ef {

class PassArena {
public:
    /// Every array starts on its own cache line, so that jobs writing neighbouring
    /// arrays do not share lines.
    static constexpr size_t Alignment = 64;

    explicit PassArena(size_t initialBytes = 64 * 1024);
    PassArena(const PassArena&) = delete;
    PassArena& operator=(const PassArena&) = delete;

    /// `count` zero-filled elements, valid until Reset.
    template <class T>
    std::span<T> Allocate(size_t count) {
        std::span<T> array = AllocateUninitialized<T>(count);
        if (count) std::memset(static_cast<void*>(array.data()), 0, count * sizeof(T));
        return array;
    }

    /// `count` elements with whatever bytes were there, for arrays written in full.
    template <class T>
    std::span<T> AllocateUninitialized(size_t count) {
        // No destructors ever run on arena memory.
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                      "PassArena holds plain data only");
        static_assert(alignof(T) <= Alignment);
        if (count == 0) return {};
        return {static_cast<T*>(AllocateBytes(count * sizeof(T))), count};
    }

    /// Frees every array handed out since the last Reset.
    void Reset();

    size_t BytesInUse() const { return _used; }
    /// Bytes held in blocks, in use or not.
    size_t BytesReserved() const { return _reserved; }

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        size_t size = 0;
        size_t used = 0;
    };
    void* AllocateBytes(size_t bytes);
    Block MakeBlock(size_t bytes);

    std::vector<Block> _blocks;
    size_t _used = 0;
    size_t _reserved = 0;
};

}  // namespace ef
