#pragma once
// Sections of the runner's --dump-state file. A subsystem registers a named section
// once (a static StateDumpSection in its .cpp); at the end of a run every section's
// function is asked for its JSON, so a bug report or a test sees the game's state.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace ef {

class StateDump {
public:
    using Provider = std::function<nlohmann::json()>;
    /// Replaces a section of the same name.
    static void AddSection(const std::string& name, Provider provider);
    /// Every section, in name order; a provider that throws gives {"error": "..."}.
    static nlohmann::json Collect();
    /// The one section named `name` (null when there is none, {"error": "..."} when its
    /// provider throws), without asking the others: a test that reads a section every
    /// frame pays for that section alone.
    static nlohmann::json Collect(const std::string& name);
};

/// Registers a section at start-up: `static ef::StateDumpSection s("tentacle", [] {...});`
struct StateDumpSection {
    StateDumpSection(const std::string& name, StateDump::Provider provider) {
        StateDump::AddSection(name, std::move(provider));
    }
};

}  // namespace ef
