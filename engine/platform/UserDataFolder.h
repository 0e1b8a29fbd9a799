#pragma once
// The user's data folder for saves, from the platform (SDL's preference path).
#include <string>

namespace ef {

class UserDataFolder {
public:
    /// The folder, created if missing; empty (with a logged error) when the platform has
    /// none (no HOME or XDG_DATA_HOME).
    static std::string Get(const std::string& organisation, const std::string& application);
};

}  // namespace ef
