#pragma once
// Asks the processor to fetch memory into the caches ahead of use. Some tens of
// kilobytes asked for line after line arrive at the memory's full rate; the same lines
// met one miss at a time, by a search that jumps about in them, arrive far slower.
//
// The hint is an asm statement, not __builtin_prefetch: the compiler counts the builtin
// as doing nothing, and deletes a loop made only of them (and some single ones) as dead.
#include <cstddef>
#include <iterator>
#include <type_traits>

namespace ef {

/// The cache line holding p, for reading soon.
inline void PrefetchLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#elif defined(__aarch64__)
    asm volatile("prfm pldl1keep, %0" : : "Q"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

/// The cache line holding p, to be written soon: fetched already owned, so the stores
/// that fill it do not each wait for it. (A processor without the instruction treats it
/// as a plain prefetch or no operation.)
inline void PrefetchLineForWrite(void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<char*>(p)));
#elif defined(__aarch64__)
    asm volatile("prfm pstl1keep, %0" : : "Q"(*static_cast<char*>(p)));
#else
    __builtin_prefetch(p, 1);
#endif
}

namespace detail {
/// Calls hint(line) for every cache line of `data`, a contiguous container (vector, span),
/// the last byte's line included.
template <class Contiguous, class Hint>
void ForEachLine(const Contiguous& data, Hint hint) {
    constexpr size_t Line = 64;
    auto* p = reinterpret_cast<const char*>(std::data(data));
    const size_t bytes = std::size(data) * sizeof(*std::data(data));
    for (size_t offset = 0; offset < bytes; offset += Line) hint(p + offset);
    if (bytes) hint(p + bytes - 1);
}
}  // namespace detail

/// Every line of `data`, a contiguous container (vector, span), for reading soon.
template <class Contiguous>
void PrefetchLines(const Contiguous& data) {
    detail::ForEachLine(data, [](const char* line) { PrefetchLine(line); });
}

/// Every line of `data`, a contiguous view of writable elements (a vector or span of
/// non-const items), to be written soon.
template <class Contiguous>
void PrefetchLinesForWrite(const Contiguous& data) {
    static_assert(!std::is_const_v<std::remove_pointer_t<decltype(std::data(data))>>, "lines to be written");
    detail::ForEachLine(data, [](const char* line) { PrefetchLineForWrite(const_cast<char*>(line)); });
}

}  // namespace ef
