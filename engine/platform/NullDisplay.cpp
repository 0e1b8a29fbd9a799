/*
 * Refuses screenshots with a logged error, since the headless display draws no frames.
 */
#include "engine/platform/NullDisplay.h"

#include "engine/core/Log.h"

namespace ef {

bool NullDisplay::Screenshot(const std::string& path) {
    Log::Error("Cannot write screenshot " + path + ": the headless run draws nothing (drop --headless)");
    return false;
}

}  // namespace ef
