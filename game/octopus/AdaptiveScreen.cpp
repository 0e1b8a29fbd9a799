/*
 * Start calls UpdateScreen, which divides a view size by the screen's pixel size and leaves the
 * results as public factors for turning pixel offsets into view units. They are not refreshed on
 * their own: after a change of resolution or camera size UpdateScreen has to be called again.
 */
#include "game/octopus/AdaptiveScreen.h"

#include <cstdlib>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game {

EF_REGISTER_COMPONENT(AdaptiveScreen)

namespace {
AdaptiveScreen* g_adaptiveScreen = nullptr;
bool g_isShown = false;
}  // namespace

void AdaptiveScreen::Reflect(ef::TypeBuilder<AdaptiveScreen>& t) { t.Field("_canvas", &AdaptiveScreen::_canvas); }

AdaptiveScreen* AdaptiveScreen::Instance() { return g_adaptiveScreen; }
void AdaptiveScreen::Awake() { g_adaptiveScreen = this; }
void AdaptiveScreen::OnDestroy() {
    if (g_adaptiveScreen == this) g_adaptiveScreen = nullptr;
}
void AdaptiveScreen::Start() { UpdateScreen(); }

ef::Canvas* AdaptiveScreen::GetCanvas() const { return dynamic_cast<ef::Canvas*>(_canvas.Get()); }

// Takes the first pair i:j whose whole-number cell sizes differ by less than 5 pixels, trying
// small i first. For 1080 by 1920, 1920 / 7 = 274 and 1080 / 4 = 270, so 7:4 matches; with S = 5
// the view is about 5.71 by 10.
ef::Vector2 AdaptiveScreen::ProportionalViewSize(int W, int H, float S, bool logFirstTime) {
    for (int i = 1; i <= 39; ++i) {
        for (int j = 1; j <= 39; ++j) {
            if (std::abs(H / i - W / j) < 5) {
                if (logFirstTime && !g_isShown) {
                    g_isShown = true;
                    ef::Log::Info("Screen has " + std::to_string(i) + ":" + std::to_string(j));
                }
                return {2.0f * S / i * j, 2.0f * S};
            }
        }
    }
    ef::Log::Info("Screen proportions not recognized");
    return {float(W), float(H)};
}

void AdaptiveScreen::UpdateScreen() {
    ef::Vector2 screen = ef::Input::ScreenSize();
    ef::Camera* camera = ef::Camera::Main();
    float halfHeight = camera ? camera->GetOrthographicSize() : 5.0f;
    ef::Vector2 view = ProportionalViewSize(int(screen.x), int(screen.y), halfHeight, true);
    XNormilize = view.x / screen.x;
    YNormilize = view.y / screen.y;
    Normailize = {XNormilize, YNormilize, 0};
}

}  // namespace game
