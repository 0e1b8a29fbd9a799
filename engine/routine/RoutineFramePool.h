#pragma once
// Memory for routine frames. Routines are many, small, started in bursts (a scene's
// objects each starting one) and resumed every frame in start order: taking their frames
// from a few contiguous chunks, by size class, keeps that walk going through memory in
// order instead of hopping across the heap between the objects that own them.
//
// Main thread only. Chunks are kept for reuse, never returned. Frames larger than the
// biggest class go to the general heap. Under AddressSanitizer every frame does, so that
// a use after free in a routine is still caught.
#include <array>
#include <cstddef>

namespace ef {

class RoutineFramePool {
public:
    static RoutineFramePool& Instance();

    void* Allocate(std::size_t size);
    void Free(void* frame, std::size_t size) noexcept;

private:
    static constexpr std::size_t Granule = 64;   ///< bytes; also the frames' alignment
    static constexpr std::size_t Classes = 16;   ///< frames up to 1 KiB are pooled
    static constexpr std::size_t ChunkBytes = 64 * 1024;

    struct FreeFrame {
        FreeFrame* next;
    };
    std::array<FreeFrame*, Classes> _free{};
    std::byte* _bump = nullptr;  ///< the unused rest of the newest chunk
    std::size_t _left = 0;
};

}  // namespace ef
