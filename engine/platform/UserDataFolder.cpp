/*
 * Asks SDL for the preference path and copies it into a string before freeing SDL's buffer, which
 * belongs to the caller.
 */
#include "engine/platform/UserDataFolder.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace ef {

std::string UserDataFolder::Get(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        Log::Error(std::string("No user data folder: ") + SDL_GetError());
        return {};
    }
    std::string out = path;
    SDL_free(path);
    return out;
}

}  // namespace ef
