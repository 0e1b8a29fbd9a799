#pragma once
// Settings assets (the skin catalogue, the level rewards, the game settings) are JSON
// files under the asset root, read once through the engine's reflection and shared by
// every field that names them: like any asset, a change made to it in play (the
// vibration switch) is seen by everyone holding it, for the rest of the run.
//
// Errors name the file and the field: "assets/settings/Skins.json: field '._skins...'".
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/DataError.h"
#include "engine/core/FieldCodec.h"

namespace game {

class SettingsAssetCache {
public:
    /// The asset of type T stored at `relativePath` (e.g. "settings/Skins.json", under
    /// ef::Paths::AssetRoot()), read on first use. Throws ef::DataError when the file is
    /// missing, is not JSON, does not fit T or names itself through its own fields.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& relativePath) {
        Key key{std::type_index(typeid(T)), relativePath};
        if (auto found = Find(key)) return std::static_pointer_cast<T>(found);
        auto asset = std::make_shared<T>();
        ReadFile(key, [&](const nlohmann::json& j, ef::ReadContext& ctx) { ef::FieldCodec<T>::Read(*asset, j, ctx); });
        Store(key, asset);
        return asset;
    }

    /// Forgets every asset read so far (the next Load reads the file again).
    static void Clear();

    /// Largest settings file accepted.
    static constexpr size_t MaxBytes = 16u << 20;

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::shared_ptr<void> Find(const Key& key);
    static void Store(const Key& key, std::shared_ptr<void> asset);
    /// Parses the file and hands it to `read`, guarding against assets that contain
    /// themselves and prefixing errors with the file's path.
    static void ReadFile(const Key& key, const std::function<void(const nlohmann::json&, ef::ReadContext&)>& read);
};

}  // namespace game
