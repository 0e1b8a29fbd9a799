#pragma once
// The window: an SDL2 window with an OpenGL 3.3 core context (GLES 3.0 where that is all
// there is), its event pump and frame pacing. Works under X (Xvfb included) and, with no
// X server, through SDL's offscreen driver on EGL.
//
// Input: touches become pointer events (finger ids 0, 1, ... in order of touching; a
// lifted id is reused). The mouse's left button arrives as a touch too (SDL turns it
// into finger events), so it is finger 0; the mouse's own events are then ignored so
// nothing is counted twice. Positions are drawable pixels, origin bottom-left, y up.
// Keys are named as in Input.h.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/platform/Display.h"

union SDL_Event;
struct SDL_Window;

namespace ef {

class GlRenderBackend;

class SdlDisplay final : public Display {
public:
    /// A window for these settings, or null (with a logged error) when no video driver
    /// or GL context can be made.
    static std::unique_ptr<SdlDisplay> Create(const DisplaySettings& settings);
    ~SdlDisplay() override;

    bool PollEvents() override;
    void Present() override;
    bool Screenshot(const std::string& path) override;
    Vector2 Size() const override;
    bool HasGraphics() const override { return true; }
    std::shared_ptr<RenderBackend> Backend() const override;

    /// Feeds one platform event to the game's input (the pump calls it; tests too).
    /// False when the event asks the program to quit.
    bool HandleEvent(const SDL_Event& event);
    /// Which video driver and GL flavour are in use, e.g. "x11, OpenGL 4.5 core".
    const std::string& Description() const { return _description; }

private:
    SdlDisplay() = default;
    bool Open(const DisplaySettings& settings);
    bool CreateContext(const DisplaySettings& settings, bool gles);
    void AttachToEngine();
    void RefreshSize();
    void PointerEvent(int phase, std::int64_t touch, std::int64_t finger, float x, float y);
    void ReleaseAllPointers();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::shared_ptr<GlRenderBackend> _backend;
    bool _ownsVideo = false;
    bool _mouseAsTouch = true;  ///< SDL delivers the mouse as finger events
    bool _mouseHeld = false;    ///< only when it does not
    int _width = 0, _height = 0;  ///< drawable pixels
    int _frameCap = 60;
    bool _vsync = false;
    std::uint64_t _lastPresent = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, int> _fingers;  ///< (touch, finger) → pointer id
    std::string _description;
};

}  // namespace ef
