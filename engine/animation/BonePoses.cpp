/*
 * Maps bone names to fixed array slots by a linear search.
 */
#include "engine/animation/BonePoses.h"

namespace ef {

int BonePoses::IndexOf(std::string_view name) {
    for (int i = 0; i < Count; ++i)
        if (Names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

BonePose& BonePoses::operator[](std::string_view name) {
    const int index = IndexOf(name);
    if (index >= 0) return _poses[static_cast<size_t>(index)];
    // Wiped on each use, so an earlier write to an unknown name does not show through.
    _scratch = BonePose{};
    return _scratch;
}

}  // namespace ef
