/*
 * Keeps settings assets in one process-wide map and reads their files while watching for cycles.
 * Load calls Find, then ReadFile on a miss, and Store only after the read succeeds, so a failed
 * file is read again next time.
 */
#include "game/game_controller/SettingsAssetCache.h"

#include <vector>

#include "engine/core/Paths.h"
#include "engine/serialize/JsonFile.h"

namespace game {

namespace {
struct CacheState {
    // The type in the key is what makes Load's cast back from void correct.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    std::vector<std::pair<std::type_index, std::string>> loading;  ///< files being read, outermost first
};
CacheState& State() {
    static CacheState state;
    return state;
}
}  // namespace

std::shared_ptr<void> SettingsAssetCache::Find(const Key& key) {
    auto& assets = State().assets;
    auto it = assets.find(key);
    return it == assets.end() ? nullptr : it->second;
}

void SettingsAssetCache::Store(const Key& key, std::shared_ptr<void> asset) { State().assets[key] = std::move(asset); }

void SettingsAssetCache::Clear() { State().assets.clear(); }

void SettingsAssetCache::ReadFile(const Key& key,
                                  const std::function<void(const nlohmann::json&, ef::ReadContext&)>& read) {
    const std::string path = ef::Paths::Asset(key.second);
    auto& loading = State().loading;
    // An asset that names another re-enters ReadFile, so if A names B and B names A, A's key is
    // found here instead of recursing without end.
    for (const auto& open : loading)
        if (open == key) throw ef::DataError(path + ": the settings asset refers to itself through its own fields");
    loading.push_back(key);
    // Pops on a throw too; a leftover key would make the next read look like a cycle.
    struct Pop {
        std::vector<Key>& list;
        ~Pop() { list.pop_back(); }
    } pop{loading};

    nlohmann::json j = ef::JsonFile::Read(path, MaxBytes);  // its errors name the file already
    ef::ReadContext ctx;
    try {
        read(j, ctx);
        ctx.RunFixups();
    } catch (const ef::DataError& e) {
        throw ef::DataError(path + ": " + e.what());
    }
}

}  // namespace game
