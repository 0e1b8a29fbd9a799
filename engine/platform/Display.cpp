#include "engine/platform/Display.h"

#include "engine/platform/NullDisplay.h"

namespace ef {

std::unique_ptr<Display> Display::Create(const DisplaySettings& settings) {
    // The SDL window arrives with the renderer; until then every run is headless.
    return std::make_unique<NullDisplay>(Vector2(settings.width, settings.height));
}

}  // namespace ef
