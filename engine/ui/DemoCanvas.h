#pragma once
// A canvas built in code that shows what the interface module draws: buttons with
// labels, a vertical gauge and a round one at 40 %, a carousel stopped mid-scroll, rich
// text with colour tags in Latin and Cyrillic, and every sprite of the atlas. Used by
// the demo scene (DemoCanvasLoader) and the tests.
#include <string>

namespace ef {

class GameObject;
class ScrollRect;
class Image;

class DemoCanvas {
public:
    struct Parts {
        GameObject* canvas = nullptr;
        Image* gauge = nullptr;
        Image* radialGauge = nullptr;
        ScrollRect* carousel = nullptr;
        int buttons = 0;
        int clicks = 0;  ///< button clicks seen
    };

    /// Where the carousel rests (normalised): between cards, so both edges cut one.
    static constexpr float CarouselPosition = 0.5f;

    /// Builds the demo canvas in the current engine. The returned parts stay valid while
    /// the canvas lives.
    static Parts& Build();
};

}  // namespace ef
