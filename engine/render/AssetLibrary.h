#pragma once
// Shared render assets (materials, meshes) as component fields: how they are named in
// scene files and how a clone keeps sharing them.
//
// In a scene file a field holding a std::shared_ptr<Material> or <Mesh> may be
//   null                      no asset
//   "Name"                    an asset registered under that name (AssetLibrary<T>::Register;
//                             meshes also know the primitives "Box", "Sphere", "Capsule",
//                             "Cylinder", "Quad", "Plane")
//   {"asset": n}              a live asset of this run (written by the cloner, so a copy
//                             of an object shares its original's assets)
//   {"shader": "Lit", "color": [r,g,b,a], "renderQueue": n, "name": "..."}
//                             materials only: a new material made in place
// A name nobody registered is a data error naming the field and the name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ef {

template <class T>
class AssetLibrary {
public:
    /// Makes `asset` findable by `name` (replacing an earlier one of that name).
    static void Register(const std::string& name, std::shared_ptr<T> asset);
    static void Unregister(const std::string& name);
    /// The named asset, or null.
    static std::shared_ptr<T> Find(const std::string& name);
    static std::vector<std::string> Names();

    /// A number that finds `asset` again while it lives (for clones).
    static std::int64_t LiveId(const std::shared_ptr<T>& asset);
    static std::shared_ptr<T> FromLiveId(std::int64_t id);

private:
    struct Store {
        std::map<std::string, std::shared_ptr<T>> named;
        std::map<std::int64_t, std::weak_ptr<T>> live;
        std::map<const T*, std::int64_t> ids;
        std::int64_t next = 1;
        size_t pruneAt = 64;
    };
    static Store& S();
};

class Material;
class Mesh;
extern template class AssetLibrary<Material>;
extern template class AssetLibrary<Mesh>;

}  // namespace ef
