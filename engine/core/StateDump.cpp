#include "engine/core/StateDump.h"

#include <map>

namespace ef {

static std::map<std::string, StateDump::Provider>& Sections() {
    static std::map<std::string, StateDump::Provider> sections;
    return sections;
}

void StateDump::AddSection(const std::string& name, Provider provider) { Sections()[name] = std::move(provider); }

nlohmann::json StateDump::Collect() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [name, provider] : Sections()) {
        try {
            out[name] = provider();
        } catch (const std::exception& e) {
            out[name] = {{"error", e.what()}};
        }
    }
    return out;
}

}  // namespace ef
