#pragma once
// Turns the prefab instances of a scene's object list into plain objects.
//
// A prefab file is {"objects": [...]} with exactly one root (no parent). A scene entry
//   {"id": 50, "prefab": "prefabs/Guard.json", "parent": 3, "name": "Guard 1",
//    "position": [1, 0, 4], "rotation": [0, 90, 0],
//    "overrides": {"": {"Guard": {"_speed": 2}}, "Head/Eye": {"MeshRenderer": {...}}}}
// becomes the prefab's objects, with ids prefixed by the instance id ("50/7"; the root
// takes the instance id itself, so the scene can refer to the instance as 50), the
// root placed and named by the entry, and each override's fields set on the component
// of that type on the object at that path below the root. Prefabs may hold prefab
// instances themselves.
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace ef {

class PrefabExpander {
public:
    /// Prefab paths are relative to Paths::AssetRoot(); `where` names the file being read
    /// for error messages.
    nlohmann::json Expand(const nlohmann::json& objects, const std::string& where, int depth = 0);
    /// Whether `objects` holds any prefab instance (a list without one needs no Expand).
    static bool HasInstances(const nlohmann::json& objects);

private:
    const nlohmann::json& LoadPrefab(const std::string& path);
    nlohmann::json ExpandInstance(const nlohmann::json& entry, const std::string& where, int depth);
    std::unordered_map<std::string, nlohmann::json> _cache;
};

}  // namespace ef
