#pragma once

namespace ef {

/// How a path tween joins its points.
enum class PathType {
    Linear,      ///< straight segments
    CatmullRom,  ///< a smooth curve through every point
};

}  // namespace ef
