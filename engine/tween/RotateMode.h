#pragma once

namespace ef {

/// How a rotation tween gets from its start to its end rotation.
enum class RotateMode {
    Fast,           ///< the shortest arc (a slerp of the two rotations)
    FastBeyond360,  ///< each Euler angle moves linearly, so 0 to 720 turns twice
};

}  // namespace ef
