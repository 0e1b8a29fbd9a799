#pragma once
// A component's or an asset's field that names a settings asset. In a file it is the
// asset's path under the asset root, or null:
//   "_settings": "settings/GameSettings.json"
// Reading the field reads the asset (once per run, see SettingsAssetCache), so a broken
// asset fails the scene that names it, with the field and the asset's file in the
// message. Assets made in code (tests, tools) have no path and are written as null.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "game/game_controller/SettingsAssetCache.h"

namespace game {

template <class T>
class SettingsAsset {
public:
    SettingsAsset() = default;
    /// Reads (or finds) the asset file; throws ef::DataError when it is unusable.
    static SettingsAsset FromPath(const std::string& relativePath) {
        SettingsAsset a;
        a._asset = SettingsAssetCache::Load<T>(relativePath);
        a._path = relativePath;
        return a;
    }
    /// An asset made in code.
    static SettingsAsset FromValue(std::shared_ptr<T> asset) {
        SettingsAsset a;
        a._asset = std::move(asset);
        return a;
    }

    T* Get() const { return _asset.get(); }
    T* operator->() const { return _asset.get(); }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return _asset != nullptr; }
    const std::shared_ptr<T>& Shared() const { return _asset; }
    /// Empty for assets made in code.
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    std::shared_ptr<T> _asset;
};

}  // namespace game

template <class T>
struct ef::FieldCodec<game::SettingsAsset<T>> {
    static void Read(game::SettingsAsset<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) ctx.Fail("the path of a settings asset (\"settings/....json\") or null", j);
        try {
            v = game::SettingsAsset<T>::FromPath(j.get<std::string>());
        } catch (const DataError& e) {
            throw DataError(ctx.Where() + ": " + e.what());
        }
    }
    static nlohmann::json Write(const game::SettingsAsset<T>& v, WriteContext&) {
        if (v.Path().empty()) return nullptr;
        return v.Path();
    }
};
