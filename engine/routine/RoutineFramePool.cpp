#include "engine/routine/RoutineFramePool.h"

#include <new>

#include "engine/routine/Routine.h"

namespace ef {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool PoolFrames = false;
#else
constexpr bool PoolFrames = true;
#endif

RoutineFramePool& RoutineFramePool::Instance() {
    // Never destroyed: frames of routines still alive at exit may be freed after any
    // static destructor has run.
    static RoutineFramePool* pool = new RoutineFramePool();
    return *pool;
}

void* RoutineFramePool::Allocate(std::size_t size) {
    std::size_t granules = (size + Granule - 1) / Granule;
    if (!PoolFrames || granules == 0 || granules > Classes) return ::operator new(size);
    FreeFrame*& head = _free[granules - 1];
    if (head) {
        void* frame = head;
        head = head->next;
        return frame;
    }
    std::size_t bytes = granules * Granule;
    if (_left < bytes) {
        // The rest of the old chunk is kept as free frames of the sizes that fit.
        while (_left >= Granule) {
            std::size_t g = std::min(_left / Granule, Classes);
            Free(_bump, g * Granule);
            _bump += g * Granule;
            _left -= g * Granule;
        }
        _bump = static_cast<std::byte*>(::operator new(ChunkBytes, std::align_val_t(Granule)));
        _left = ChunkBytes;
    }
    void* frame = _bump;
    _bump += bytes;
    _left -= bytes;
    return frame;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    std::size_t granules = (size + Granule - 1) / Granule;
    if (!PoolFrames || granules == 0 || granules > Classes) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = _free[granules - 1];
    _free[granules - 1] = node;
}

void* RoutinePromise::operator new(std::size_t size) { return RoutineFramePool::Instance().Allocate(size); }

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    RoutineFramePool::Instance().Free(frame, size);
}

}  // namespace ef
