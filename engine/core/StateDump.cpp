/*
 * Keeps one process-wide map from section name to provider function and calls the providers only
 * when a dump is collected, with a thrown std::exception turned into that section's JSON.
 */
#include "engine/core/StateDump.h"

#include <map>

namespace ef {

static std::map<std::string, StateDump::Provider>& Sections() {
    // Function-local, so the map exists before the first registration, whichever .cpp's static
    // objects are constructed first.
    static std::map<std::string, StateDump::Provider> sections;
    return sections;
}

void StateDump::AddSection(const std::string& name, Provider provider) { Sections()[name] = std::move(provider); }

static nlohmann::json Ask(const StateDump::Provider& provider) {
    try {
        return provider();
    } catch (const std::exception& e) {
        return {{"error", e.what()}};
    }
}

nlohmann::json StateDump::Collect() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [name, provider] : Sections()) out[name] = Ask(provider);
    return out;
}

nlohmann::json StateDump::Collect(const std::string& name) {
    auto found = Sections().find(name);
    return found == Sections().end() ? nlohmann::json() : Ask(found->second);
}

}  // namespace ef
