#pragma once

namespace ef {

/// How a canvas turns its reference resolution into a scale factor.
enum class CanvasScaleMode {
    ConstantPixelSize,   ///< the canvas's own scale factor, whatever the screen
    ScaleWithScreenSize, ///< the reference resolution is fitted to the screen by the match rule
};

/// With ScaleWithScreenSize: which screen side the reference resolution follows.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  ///< blend of width (0) and height (1) by the match value
    Expand,              ///< the whole reference area stays visible (smaller factor)
    Shrink,              ///< the reference area covers the screen (larger factor)
};

}  // namespace ef
