#pragma once

namespace ef {

/// What a looping tween does at the end of each loop.
enum class LoopType {
    Restart,      ///< jump back to the start value and play again
    Yoyo,         ///< play back toward the start (every second loop runs backwards)
    Incremental,  ///< go on from the end value by the same change each loop
};

}  // namespace ef
