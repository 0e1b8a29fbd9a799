/*
 * Opens an SDL window with a GL context, turns SDL's events into the engine's input and shows
 * finished frames. Create returns a display only after Open has a window, context and backend, so
 * later calls use them unchecked. PollEvents attaches the backend to the current engine before it
 * drains the event queue; Present copies the frame to the window, swaps and paces. Touch and mouse
 * meet in PointerEvent, which shares the finger table with ReleaseAllPointers.
 */
#include "engine/platform/SdlDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace ef {

namespace {

/// The game's key names (Input.h); empty for keys the game has no name for.
std::string KeyName(SDL_Keycode key) {
    // Letter and digit key codes run without gaps, so the offset gives the name: SDLK_c lies 2
    // past SDLK_a and becomes "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_KP_PLUS: return "KeypadPlus";
        case SDLK_KP_MINUS: return "KeypadMinus";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN: return "Return";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LEFT: return "LeftArrow";
        case SDLK_RIGHT: return "RightArrow";
        case SDLK_UP: return "UpArrow";
        case SDLK_DOWN: return "DownArrow";
        default: break;
    }
    // Keypad codes run from 1 to 9 with 0 after them, so 0 needs its own test. SDLK_KP_3 gives 2 +
    // 1, "Keypad3".
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "Keypad" + std::to_string(key - SDLK_KP_1 + 1);
    if (key == SDLK_KP_0) return "Keypad0";
    return {};
}

bool InitVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied now because the offscreen attempt may replace SDL's error text.
    const std::string first = SDL_GetError();
    // No X server and no driver asked for: SDL's offscreen driver still gives a GL
    // context through EGL, so screenshots and render tests work on bare machines.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is respected, with no offscreen attempt; an empty value
    // counts as unset.
    if (!asked || !*asked) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            Log::Info("No display server (" + first + "); drawing offscreen");
            return true;
        }
    }
    Log::Error("No video driver works (" + first + "); running without a window");
    return false;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Create(const DisplaySettings& settings) {
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());
    // On failure the half-opened object dies here, and its destructor releases whatever Open had
    // acquired.
    if (!d->Open(settings)) return nullptr;
    return d;
}

bool SdlDisplay::Open(const DisplaySettings& settings) {
    // The mouse arrives as finger events; one stream, so a click is never counted twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // An environment variable can outrank the hint, so the value in effect is read back;
    // HandleEvent uses it to choose between finger and raw mouse events.
    _mouseAsTouch = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
    if (!InitVideo()) return false;
    // From here on the destructor has to quit the subsystem, even if both context attempts fail.
    _ownsVideo = true;
    const bool first = settings.preferGles;
    // The preferred kind goes first and the other is the fallback: with preferGles, GLES 3.0 and
    // then desktop 3.3.
    if (!CreateContext(settings, first) && !CreateContext(settings, !first)) {
        Log::Error(std::string("No OpenGL 3.3 or GLES 3.0 context can be made (") + SDL_GetError() +
                   "); running without a window");
        return false;
    }
    _vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    _frameCap = settings.frameCap;
    RefreshSize();
    Log::Info("Display: " + _description + ", " + std::to_string(_width) + "x" + std::to_string(_height));
    return true;
}

bool SdlDisplay::CreateContext(const DisplaySettings& settings, bool gles) {
    // SDL keeps these attributes globally, so those of a failed first attempt are cleared.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames are drawn into the renderer's own target; the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The window is made anew for each attempt: its pixel format follows the attributes.
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(settings.width, 1), std::max(settings.height, 1),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) return false;
    _context = SDL_GL_CreateContext(_window);
    if (_context) {
        // The backend is created after this, since GL calls need a current context.
        SDL_GL_MakeCurrent(_window, _context);
        _backend = GlRenderBackend::Create(gles);
        if (_backend) {
            _description = std::string(SDL_GetCurrentVideoDriver()) + ", " + _backend->Description();
            return true;
        }
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    // Leaves the members null again, so a second attempt, or the destructor, starts from a clean
    // state.
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
}

// Releases in reverse order of creation: backend, context, window, subsystem. Each step is guarded
// because Open may have stopped part-way.
SdlDisplay::~SdlDisplay() {
    if (_backend) {
        // Detach from the engine first: its render system must not draw into a dead context.
        if (auto* system = RenderSystem::Find(); system && system->BackendPtr() == _backend) system->SetBackend(nullptr);
        // Whoever still holds the backend must find it inert once the context is gone.
        _backend->Shutdown();
        _backend.reset();
    }
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::shared_ptr<RenderBackend> SdlDisplay::Backend() const { return _backend; }

Vector2 SdlDisplay::Size() const { return Vector2(_width, _height); }

void SdlDisplay::RefreshSize() {
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    // Falls back to the window size when no usable drawable size is reported.
    if (_width <= 0 || _height <= 0) SDL_GetWindowSize(_window, &_width, &_height);
}

// Runs at each poll, so an engine that becomes current later still gets the backend; the
// comparison avoids setting the same one twice.
void SdlDisplay::AttachToEngine() {
    if (!Engine::HasCurrent()) return;
    RenderSystem& system = RenderSystem::Get();
    if (system.BackendPtr() != _backend) system.SetBackend(_backend);
}

bool SdlDisplay::PollEvents() {
    AttachToEngine();
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) running = false;
    return running;
}

// Gives each SDL (touch, finger) pair a small id that holds from Down to Up. A repeated Down keeps
// the id it has.
void SdlDisplay::PointerEvent(int phase, std::int64_t touch, std::int64_t finger, float x, float y) {
    const auto key = std::make_pair(touch, finger);
    auto it = _fingers.find(key);
    ef::PointerEvent out;
    out.phase = static_cast<PointerPhase>(phase);
    if (out.phase == PointerPhase::Down) {
        if (it == _fingers.end()) {
            int id = 0;
            // Searches for the lowest free id: with 0 and 2 in use, 0 is taken, 1 is not, so the
            // new finger gets 1.
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [k, v] : _fingers) taken |= v == id;
                if (!taken) break;
            }
            it = _fingers.emplace(key, id).first;
        }
    } else if (it == _fingers.end()) {
        return;  // a finger that went down before the window saw it
    }
    out.id = it->second;
    // SDL gives 0..1 of the window from the top-left; the game wants pixels from the
    // bottom-left.
    out.position = Vector2(x * _width, (1.0f - y) * _height);
    if (out.phase == PointerPhase::Up) _fingers.erase(it);
    Input::QueuePointer(out);
}

// Ends each held pointer at the position Input has for it. Once the table is empty, a late move or
// lift from SDL finds no entry and is dropped.
void SdlDisplay::ReleaseAllPointers() {
    for (auto& [key, id] : _fingers) Input::QueuePointer({PointerPhase::Up, id, Input::PointerPosition(id)});
    _fingers.clear();
}

bool SdlDisplay::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                // Must precede the next line, because Size() returns the stored values.
                RefreshSize();
                Input::SetScreenSize(Size());
            }
            // A finger lifted while the window was away would otherwise stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllPointers();
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int phase = e.type == SDL_FINGERDOWN ? int(PointerPhase::Down)
                              : e.type == SDL_FINGERUP ? int(PointerPhase::Up)
                                                       : int(PointerPhase::Move);
            PointerEvent(phase, e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Raw mouse events count only when SDL is not already sending them as fingers; those
            // SDL made from a touch are skipped for the same reason.
            if (_mouseAsTouch || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            _mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            // The mouse borrows the fixed key (-1, 0) and is scaled to 0..1 like a finger; the max
            // avoids a division by zero.
            PointerEvent(_mouseHeld ? int(PointerPhase::Down) : int(PointerPhase::Up), -1, 0,
                         float(e.button.x) / std::max(1, _width), float(e.button.y) / std::max(1, _height));
            return true;
        case SDL_MOUSEMOTION:
            // A hovering mouse, with no button held, sends nothing.
            if (_mouseAsTouch || e.motion.which == SDL_TOUCH_MOUSEID || !_mouseHeld) return true;
            PointerEvent(int(PointerPhase::Move), -1, 0, float(e.motion.x) / std::max(1, _width),
                         float(e.motion.y) / std::max(1, _height));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key queues one press.
            if (e.key.repeat) return true;
            const std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) Input::QueueKey(name, e.type == SDL_KEYDOWN);
            return true;
        }
        default: return true;
    }
}

void SdlDisplay::Present() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    _backend->PresentToWindow(w, h);
    SDL_GL_SwapWindow(_window);
    if (_frameCap <= 0) return;
    // With vsync the swap already waited; the cap then costs nothing. Without it (or
    // offscreen, where swaps never wait) the cap keeps the frame rate sane.
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t frame = freq / static_cast<std::uint64_t>(_frameCap);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero means nothing was presented yet, so the first frame does not wait.
    if (_lastPresent && now - _lastPresent < frame) {
        // Rounded down to whole milliseconds: at a cap of 60 with 10 ms gone, about 6.67 ms remain
        // and the delay is 6. Less than 1 ms is not waited for.
        const std::uint64_t waitMs = (frame - (now - _lastPresent)) * 1000 / freq;
        if (waitMs > 0) SDL_Delay(static_cast<std::uint32_t>(waitMs));
        // Read again after the sleep, so the next interval counts from the actual wake-up.
        now = SDL_GetPerformanceCounter();
    }
    _lastPresent = now;
}

bool SdlDisplay::Screenshot(const std::string& path) { return _backend->WritePng(path); }

}  // namespace ef
