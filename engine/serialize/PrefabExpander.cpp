/*
 * Replaces every entry that has a "prefab" key with the objects of that prefab file and copies
 * other entries through in order. Expand hands an instance to ExpandInstance, which gets the file
 * from LoadPrefab and calls Expand again on its list, so inner instances are flattened before the
 * outer one touches them. Ids therefore gain prefixes from the inside out. Parsed files stay in
 * _cache for the life of the expander, and the rewriting works on copies of them.
 */
#include "engine/serialize/PrefabExpander.h"

#include "engine/core/DataError.h"
#include "engine/core/Paths.h"
#include "engine/serialize/JsonFile.h"

namespace ef {

namespace {

// Expand starts at depth 0, so depths 0 to 15 pass and 16 is refused. This ends the recursion of a
// prefab that contains itself. The error text in ExpandInstance spells out the number separately.
constexpr int MaxPrefabDepth = 16;

// The root's id becomes the prefix with its JSON type kept, so the number 50 stays a number. Other
// ids become strings: prefix 50 and id 7 give "50/7", and an already expanded "7/3" gives
// "50/7/3". Strings are taken raw because dump() would put quotes around them.
nlohmann::json Prefixed(const nlohmann::json& prefix, const nlohmann::json& id, const nlohmann::json& rootId) {
    if (id == rootId) return prefix;
    std::string p = prefix.is_string() ? prefix.get<std::string>() : prefix.dump();
    std::string i = id.is_string() ? id.get<std::string>() : id.dump();
    return p + "/" + i;
}

// Rewrites {"ref": x} inside component fields to the instance's ids.
void RewriteRefs(nlohmann::json& value, const nlohmann::json& prefix, const nlohmann::json& rootId) {
    if (value.is_object()) {
        // A reference is recognised by shape alone: an object whose single key is "ref". With
        // further keys beside it, the object is searched like ordinary data.
        if (value.size() == 1 && value.contains("ref")) {
            value["ref"] = Prefixed(prefix, value["ref"], rootId);
            return;
        }
        for (auto& [k, v] : value.items()) RewriteRefs(v, prefix, rootId);
    } else if (value.is_array()) {
        for (auto& v : value) RewriteRefs(v, prefix, rootId);
    }
}

// A missing or non-string name gives an empty string, so error labels can be built from incomplete
// entries.
std::string NameOf(const nlohmann::json& o) {
    auto it = o.find("name");
    return it != o.end() && it->is_string() ? it->get<std::string>() : "";
}

// The object that `path` ("child/grandchild", names below `root`) names in `objects`, or
// null; an empty path names the root.
nlohmann::json* FindByPath(nlohmann::json& objects, nlohmann::json& root, const std::string& path) {
    // The walk compares "parent" with "id" as they stand in the list, so ids and parents must be
    // rewritten first. For "Head/Eye" it finds the child "Head" of the root, then the child "Eye"
    // of that object. Among siblings with the same name the first in the list wins.
    nlohmann::json* target = &root;
    if (path.empty()) return target;
    size_t start = 0;
    // A start equal to the length is still valid for substr: "Head/" yields a last, empty part,
    // which matches a child without a name.
    while (target && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        nlohmann::json* next = nullptr;
        for (auto& o : objects)
            if (o["parent"] == (*target)["id"] && NameOf(o) == part) {
                next = &o;
                break;
            }
        target = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return target;
}

// The first component of `object` whose "type" is `typeName`, or null.
nlohmann::json* FindComponent(nlohmann::json& object, const std::string& typeName) {
    auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (auto& c : *components)
        if (c.is_object() && c.contains("type") && c["type"] == typeName) return &c;
    return nullptr;
}

}  // namespace

// The returned reference stays valid while nested prefabs are added, because unordered_map does
// not move its elements when it rehashes. ExpandInstance relies on this across its call to Expand.
const nlohmann::json& PrefabExpander::LoadPrefab(const std::string& path) {
    auto it = _cache.find(path);
    if (it != _cache.end()) return it->second;
    // Two dots in a row are refused anywhere in the path, even inside a name such as "a..b.json".
    if (path.find("..") != std::string::npos) throw DataError("prefab path '" + path + "' leaves the asset folder");
    nlohmann::json file = JsonFile::Read(Paths::Asset(path));
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
        throw DataError(path + ": expected {\"objects\": [...]}");
    // Stored only after the shape check, so a cache hit can be used without testing "objects"
    // again.
    return _cache.emplace(path, std::move(file)).first->second;
}

bool PrefabExpander::HasInstances(const nlohmann::json& objects) {
    if (!objects.is_array()) return true;  // Expand reports the fault
    for (const auto& o : objects)
        if (o.is_object() && o.contains("prefab")) return true;
    return false;
}

nlohmann::json PrefabExpander::Expand(const nlohmann::json& objects, const std::string& where, int depth) {
    if (!objects.is_array()) throw DataError(where + ": \"objects\": expected a list");
    nlohmann::json out = nlohmann::json::array();
    for (const auto& o : objects) {
        if (o.is_object() && o.contains("prefab")) {
            nlohmann::json expanded;
            try {
                expanded = ExpandInstance(o, where, depth);
            } catch (const DataError&) {
                // These errors pass unchanged because they already name their place; other
                // exceptions get the file and instance added below.
                throw;
            } catch (const std::exception& e) {
                // A JSON type error or the like: bad data all the same.
                throw DataError(where + ": prefab instance '" + NameOf(o) + "': " + e.what());
            }
            for (auto& object : expanded) out.push_back(std::move(object));
        } else {
            out.push_back(o);
        }
    }
    return out;
}

// The steps depend on their order: flatten nested instances, find the single root, rewrite ids,
// place the root, then apply overrides.
nlohmann::json PrefabExpander::ExpandInstance(const nlohmann::json& entry, const std::string& where, int depth) {
    std::string label = where + ": prefab instance '" + NameOf(entry) + "'";
    if (depth >= MaxPrefabDepth) throw DataError(label + ": prefabs nested more than 16 deep (a prefab holding itself?)");
    if (!entry["prefab"].is_string()) throw DataError(label + ": \"prefab\": expected a path");
    if (!entry.contains("id")) throw DataError(label + ": a prefab instance needs an \"id\"");
    std::string path = entry["prefab"].get<std::string>();
    const nlohmann::json& prefab = LoadPrefab(path);
    // Passing the prefab's own path makes errors inside it name that file instead of the one
    // holding the instance.
    nlohmann::json inner = Expand(prefab["objects"], path, depth + 1);

    // Find the root.
    nlohmann::json rootId;
    size_t rootIndex = 0;
    int roots = 0;
    for (size_t i = 0; i < inner.size(); ++i) {
        const auto& o = inner[i];
        if (!o.is_object()) throw DataError(path + ": an object entry that is not an object");
        // A nested instance whose entry has no parent arrives here with a null one, so it counts
        // as a root too.
        auto p = o.find("parent");
        if (p == o.end() || p->is_null()) {
            rootId = o.value("id", nlohmann::json());
            rootIndex = i;
            ++roots;
        }
    }
    // An empty list fails here with 0 found, so rootIndex points at a real object from here on.
    if (roots != 1) throw DataError(path + ": a prefab needs exactly one root object, found " + std::to_string(roots));
    const nlohmann::json& prefix = entry["id"];

    for (size_t i = 0; i < inner.size(); ++i) {
        auto& o = inner[i];
        // An object without an id is given its list index: at index 2 under instance 50 it becomes
        // "50/2".
        nlohmann::json localId = o.value("id", nlohmann::json());
        // The root takes the instance id, with or without an id of its own.
        o["id"] = i == rootIndex ? prefix : Prefixed(prefix, localId.is_null() ? nlohmann::json(i) : localId, rootId);
        auto p = o.find("parent");
        if (p != o.end() && !p->is_null()) o["parent"] = Prefixed(prefix, *p, rootId);
        if (o.contains("components") && o["components"].is_array()) {
            for (auto& c : o["components"]) {
                if (!c.is_object()) continue;
                if (c.contains("id")) c["id"] = Prefixed(prefix, c["id"], rootId);
                RewriteRefs(c, prefix, rootId);
            }
        }
    }
    // Place and name the root as the entry says.
    nlohmann::json& root = inner[rootIndex];
    // Set after the id pass because the entry's parent belongs to the file that holds the entry.
    // Parent 3 stays 3 here; if that file is itself a prefab instanced as 50, the outer call turns
    // it into "50/3".
    root["parent"] = entry.value("parent", nlohmann::json());
    // Keys the entry leaves out keep the prefab's values.
    for (const char* key : {"name", "position", "rotation", "scale", "active", "layer", "tag"})
        if (entry.contains(key)) root[key] = entry[key];

    // Overrides: "path/below/root" → {"ComponentType": {fields}}.
    if (entry.contains("overrides")) {
        const auto& overrides = entry["overrides"];
        if (!overrides.is_object()) throw DataError(label + ": \"overrides\": expected an object");
        for (const auto& [objectPath, byType] : overrides.items()) {
            // Nested instances are already flat, so a path can reach inside them, using the name
            // each nested entry gave its root.
            nlohmann::json* target = FindByPath(inner, root, objectPath);
            if (!target) throw DataError(label + ": override path '" + objectPath + "' names no object of " + path);
            if (!byType.is_object()) throw DataError(label + ": override '" + objectPath + "': expected {\"Type\": {fields}}");
            for (const auto& [typeName, fields] : byType.items()) {
                nlohmann::json* component = FindComponent(*target, typeName);
                if (!component)
                    throw DataError(label + ": override '" + objectPath + "': no component '" + typeName + "' there");
                if (!fields.is_object()) throw DataError(label + ": override of '" + typeName + "': expected fields");
                // Each field is replaced whole, not merged. References in these values are not
                // prefixed at this level, so they use the ids of the file holding the entry. Outer
                // overrides run after inner ones and win.
                for (const auto& [field, value] : fields.items()) (*component)[field] = value;
            }
        }
    }
    return inner;
}

}  // namespace ef
