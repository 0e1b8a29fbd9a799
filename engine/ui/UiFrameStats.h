#pragma once

namespace ef {

/// What the ui system did in its last frame.
struct UiFrameStats {
    int canvases = 0;
    int nodes = 0;            ///< active nodes visited
    int graphicsDrawn = 0;
    int vertices = 0;
    bool laidOut = false;     ///< the layout pass ran (something changed)
    long long textLayouts = 0;  ///< text layouts done during the frame
};

}  // namespace ef
