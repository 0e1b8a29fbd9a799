#pragma once
// Where frames go: a window with a GL context, an offscreen GL surface, or nothing
// (headless). The runner owns one; rendering systems ask it for the drawable size.
#include <memory>
#include <string>

#include "engine/math/Types.h"

namespace ef {

class RenderBackend;

struct DisplaySettings {
    int width = 1080 / 2;       ///< window size in screen pixels (phone-like portrait)
    int height = 1920 / 2;
    std::string title = "Eightfold";
    bool vsync = true;
    int frameCap = 60;          ///< frames per second when vsync is off or unavailable; 0 = none
    bool headless = false;      ///< no window, no GL: the null display
    bool preferGles = false;    ///< try GLES 3.0 (the phones' API) before desktop GL 3.3
};

class Display {
public:
    virtual ~Display() = default;
    /// Pumps platform events into the engine's Input; false once the user asked to quit.
    virtual bool PollEvents() = 0;
    /// Shows the frame drawn since the last call (and paces to vsync or the frame cap).
    virtual void Present() = 0;
    /// Writes the last drawn frame as a PNG; false (with a logged error) when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
    /// Drawable size in pixels.
    virtual Vector2 Size() const = 0;
    /// True when frames are really drawn (a GL context exists).
    virtual bool HasGraphics() const = 0;
    /// The backend that draws into this display (null for the headless display). While a
    /// display with graphics polls events, the current engine's RenderSystem draws
    /// through it, so the runner needs no extra set-up.
    virtual std::shared_ptr<RenderBackend> Backend() const { return nullptr; }

    /// The display for these settings: the null display when headless, otherwise an
    /// SDL window with a GL context (under no X server, SDL's offscreen driver). When no
    /// video driver or GL context works, an error is logged and the null display is
    /// returned, so the run goes on headless.
    static std::unique_ptr<Display> Create(const DisplaySettings& settings);
};

}  // namespace ef
