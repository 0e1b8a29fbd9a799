/*
 * Chooses the display; a window that fails to open falls through to the null display, so callers
 * get an object.
 */
#include "engine/platform/Display.h"

#include "engine/platform/NullDisplay.h"
#include "engine/platform/SdlDisplay.h"

namespace ef {

std::unique_ptr<Display> Display::Create(const DisplaySettings& settings) {
    if (!settings.headless)
        if (auto window = SdlDisplay::Create(settings)) return window;
    return std::make_unique<NullDisplay>(Vector2(settings.width, settings.height));
}

}  // namespace ef
