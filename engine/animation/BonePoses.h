#pragma once
// The output of one clip sample: an offset from rest for each bone the procedural
// clips know. Clips write `out["Spine"]`; the bone set is small and fixed, so the poses
// sit in an array indexed by bone and a write is a few short name compares, never a
// tree walk or an allocation. A name outside the set lands in a scratch slot that no
// bone reads, as such a bone would not have been posed anyway.
#include <array>
#include <string_view>

#include "engine/math/Types.h"

namespace ef {

/// One bone's local offset from its rest pose.
struct BonePose {
    Vector3 eulerDegrees{0};  ///< added rotation
    Vector3 offset{0};        ///< added position
};

class BonePoses {
public:
    /// The bones the clips pose, in the order the animator applies them.
    static constexpr std::array<std::string_view, 8> Names = {"Body",    "Head",     "Hips",     "LeftArm",
                                                               "LeftLeg", "RightArm", "RightLeg", "Spine"};
    static constexpr int Count = static_cast<int>(Names.size());

    /// The bone's slot in Names, or -1 for a name the clips do not pose.
    static int IndexOf(std::string_view name);

    BonePose& operator[](std::string_view name);
    const BonePose& At(int index) const { return _poses[static_cast<size_t>(index)]; }
    /// Every bone back to its rest pose, before the next sample.
    void Reset() { _poses.fill(BonePose{}); }

private:
    std::array<BonePose, Count> _poses{};
    BonePose _scratch{};
};

}  // namespace ef
