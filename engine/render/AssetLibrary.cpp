/*
 * Keeps one store per asset type. Its name table owns the assets registered there, while two
 * further tables follow assets without owning them: id to weak pointer, and address to id. LiveId
 * fills that pair and FromLiveId reads the first of them back.
 */
#include "engine/render/AssetLibrary.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ef {

template <class T>
typename AssetLibrary<T>::Store& AssetLibrary<T>::S() {
    static Store s;
    return s;
}

template <class T>
void AssetLibrary<T>::Register(const std::string& name, std::shared_ptr<T> asset) {
    S().named[name] = std::move(asset);
}

template <class T>
void AssetLibrary<T>::Unregister(const std::string& name) {
    S().named.erase(name);
}

template <class T>
std::shared_ptr<T> AssetLibrary<T>::Find(const std::string& name) {
    auto it = S().named.find(name);
    return it == S().named.end() ? nullptr : it->second;
}

template <class T>
std::vector<std::string> AssetLibrary<T>::Names() {
    std::vector<std::string> out;
    for (auto& [name, asset] : S().named) out.push_back(name);
    return out;
}

template <class T>
std::int64_t AssetLibrary<T>::LiveId(const std::shared_ptr<T>& asset) {
    Store& s = S();
    // Forget assets that died, so the tables stay as small as the live set.
    if (s.live.size() >= s.pruneAt) {
        for (auto it = s.live.begin(); it != s.live.end();) {
            if (it->second.expired()) it = s.live.erase(it);
            else ++it;
        }
        // Runs after the first sweep because it judges an address by whether its id is still in
        // the live table.
        for (auto it = s.ids.begin(); it != s.ids.end();) {
            if (!s.live.count(it->second)) it = s.ids.erase(it);
            else ++it;
        }
        // With 100 survivors the next sweep waits for 200 entries; with 10 it waits for 64.
        s.pruneAt = std::max<size_t>(64, 2 * s.live.size());
    }
    auto found = s.ids.find(asset.get());
    if (found != s.ids.end()) {
        auto live = s.live.find(found->second);
        // A new asset can reuse a dead one's address, so the id counts only if its weak pointer
        // still yields this same asset.
        if (live != s.live.end() && live->second.lock() == asset) return found->second;
    }
    const std::int64_t id = s.next++;
    s.ids[asset.get()] = id;
    s.live[id] = asset;
    return id;
}

template <class T>
std::shared_ptr<T> AssetLibrary<T>::FromLiveId(std::int64_t id) {
    auto it = S().live.find(id);
    return it == S().live.end() ? nullptr : it->second.lock();
}

template class AssetLibrary<Material>;
template class AssetLibrary<Mesh>;

}  // namespace ef
