// The window and GL path. Runs where SDL can make a GL context (CTest sets
// SDL_VIDEODRIVER=offscreen, which needs no X server); skips where none can be made.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/platform/SdlDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"

using namespace ef;

namespace {

std::unique_ptr<SdlDisplay> OpenWindow(bool gles = false) {
    DisplaySettings s;
    s.width = 270;
    s.height = 480;
    s.frameCap = 0;
    s.vsync = false;
    s.preferGles = gles;
    Log::SetEcho(false);
    auto d = SdlDisplay::Create(s);
    Log::SetEcho(true);
    return d;
}

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const std::vector<std::uint8_t>& rgba, int width, int height, Vector2 screen) {
    // Screen points have y up; image rows run top to bottom.
    const int x = std::clamp(int(screen.x), 0, width - 1);
    const int y = std::clamp(height - 1 - int(screen.y), 0, height - 1);
    const std::uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

class DemoRender : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(DemoRender, DrawsTheLitSceneWhereTheCameraMathSaysAndTheOverlayOnTop) {
    Engine engine;
    auto display = OpenWindow(GetParam());
    if (!display) GTEST_SKIP() << "no GL context on this machine";
    auto* gl = static_cast<GlRenderBackend*>(display->Backend().get());
    ASSERT_EQ(gl->IsGles(), GetParam()) << display->Description();
    Input::SetScreenSize(display->Size());
    BuildRenderDemoScene();
    RenderSystem::Get().Overlay();  // the overlay is filled per frame, below
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(display->PollEvents());
        RenderSystem::Get().Overlay().AddQuad({0, 0}, {20, 20}, Color(0, 1, 0, 1));
        engine.Frame(1.0f / 60);
        display->Present();
    }
    EXPECT_EQ(RenderSystem::Get().Backend().HasGraphics(), true);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gl->ReadLastFrame(rgba, w, h));
    ASSERT_EQ(w, int(display->Size().x));

    Camera* cam = Camera::Main();
    auto at = [&](const char* name) {
        GameObject* go = engine.Find(name);
        return Vector2(cam->WorldToScreenPoint(go->GetTransform()->GetPosition()));
    };
    // The top of the screen looks past the back wall: the camera's background colour.
    const Rgb sky = PixelAt(rgba, w, h, {w / 2.0f, h - 2.0f});
    EXPECT_NEAR(sky.r, 31, 3);
    EXPECT_NEAR(sky.b, 51, 3);
    // Each primitive shows in its colour where the CPU projection puts it.
    const Rgb red = PixelAt(rgba, w, h, at("Red Sphere"));
    EXPECT_GT(red.r, red.g + 60);
    const Rgb blue = PixelAt(rgba, w, h, at("Blue Cylinder"));
    EXPECT_GT(blue.b, blue.r + 60);
    // Lit: the floor is neither black nor the flat clear colour, and faces turned to the
    // light are brighter than the ambient alone.
    const Rgb floor = PixelAt(rgba, w, h, {w * 0.5f, h * 0.1f});
    EXPECT_GT(floor.r, 100);
    // The overlay's green square sits in the bottom-left corner, over the scene.
    const Rgb overlay = PixelAt(rgba, w, h, {5, 5});
    EXPECT_EQ(overlay.g, 255);
    EXPECT_EQ(overlay.r, 0);
    // To look at the frame: EIGHTFOLD_RENDER_DEMO_PNG=/tmp/demo.png (one file per flavour).
    if (const char* out = std::getenv("EIGHTFOLD_RENDER_DEMO_PNG"))
        EXPECT_TRUE(display->Screenshot(std::string(out) + (GetParam() ? ".gles.png" : "")));
}

INSTANTIATE_TEST_SUITE_P(GlAndGles, DemoRender, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33"; });

TEST(SdlDisplay, ScreenshotWritesThePngOfTheLastFrame) {
    Engine engine;
    auto display = OpenWindow();
    if (!display) GTEST_SKIP() << "no GL context on this machine";
    // A folder of its own: two runs of the suite on one machine must not share the file.
    std::string folder = (std::filesystem::temp_directory_path() / "ef_screenshot_XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto path = std::filesystem::path(folder) / "screenshot.png";
    Log::SetEcho(false);
    EXPECT_FALSE(display->Screenshot(path.string()));  // nothing drawn yet
    Log::SetEcho(true);
    Input::SetScreenSize(display->Size());
    BuildRenderDemoScene();
    display->PollEvents();
    engine.Frame(1.0f / 60);
    display->Present();
    ASSERT_TRUE(display->Screenshot(path.string()));
    int w = 0, h = 0, n = 0;
    stbi_uc* img = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, int(display->Size().x));
    EXPECT_EQ(h, int(display->Size().y));
    stbi_image_free(img);
    std::filesystem::remove_all(folder);
}

TEST(SdlDisplay, TouchesAndTheMouseBecomeFingersWithYUp) {
    Engine engine;
    auto display = OpenWindow();
    if (!display) GTEST_SKIP() << "no GL context on this machine";
    Input::Reset();
    const Vector2 size = display->Size();
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        display->HandleEvent(e);
    };
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 2002, 0.5f, 0.5f);
    // The mouse's own button event is not a second finger: SDL sends it as a touch too.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 10;
    mouse.button.y = 10;
    display->HandleEvent(mouse);
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerCount(), 2);
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointerDown(1));
    // Top-left origin in SDL, bottom-left in the game.
    EXPECT_NEAR(Input::PointerPosition(0).x, size.x * 0.25f, 1e-3f);
    EXPECT_NEAR(Input::PointerPosition(0).y, size.y * 0.75f, 1e-3f);

    finger(SDL_FINGERUP, 1001, 0.3f, 0.3f);
    finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f);  // never went down: ignored
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_EQ(Input::PointerCount(), 1);
    finger(SDL_FINGERDOWN, 3003, 0.9f, 0.9f);  // takes the free id 0 again
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_EQ(Input::PointerCount(), 2);
}

TEST(SdlDisplay, KeysAreNamedAsTheGameExpectsAndClosingEndsTheRun) {
    Engine engine;
    auto display = OpenWindow();
    if (!display) GTEST_SKIP() << "no GL context on this machine";
    Input::Reset();
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_m, "M"}, {SDLK_r, "R"}, {SDLK_g, "G"}, {SDLK_KP_PLUS, "KeypadPlus"}, {SDLK_KP_MINUS, "KeypadMinus"},
        {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_7, "7"},
    };
    for (auto& [sym, name] : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        EXPECT_TRUE(display->HandleEvent(e));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(name)) << name;
        e.type = SDL_KEYUP;
        display->HandleEvent(e);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyUp(name)) << name;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(display->HandleEvent(quit));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(display->HandleEvent(close));
}

TEST(DisplayCreate, FallsBackToTheNullDisplayWhenNoVideoDriverWorks) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string keep = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::vector<std::string> errors;
    const int sub = Log::Subscribe([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error) errors.push_back(text);
    });
    Log::SetEcho(false);
    auto display = Display::Create({});
    Log::SetEcho(true);
    Log::Unsubscribe(sub);
    if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->HasGraphics());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("No video driver"), std::string::npos) << errors[0];
}
