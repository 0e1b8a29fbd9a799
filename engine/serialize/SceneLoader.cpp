#include "engine/serialize/SceneLoader.h"

#include "engine/core/DataError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTreeReader.h"
#include "engine/core/Paths.h"
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/PrefabExpander.h"

namespace ef {

void SceneLoader::InstallBuild(Engine& engine, const std::string& buildListPath) {
    nlohmann::json build = JsonFile::Read(buildListPath);
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
        throw DataError(buildListPath + ": expected {\"scenes\": [{\"name\": ..., \"path\": ...}]}");
    int index = 0;
    for (const auto& s : build["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("path") ||
            !s["path"].is_string())
            throw DataError(buildListPath + ": scene #" + std::to_string(index) + ": expected {\"name\", \"path\"}");
        engine.AddScene({s["name"].get<std::string>(), s["path"].get<std::string>(), nullptr});
        ++index;
    }
    engine.SetSceneFileLoader([](Engine&, const SceneInfo& info) { LoadFile(Paths::Asset(info.path)); });
}

namespace {

/// Scene files spend more than this on an object entry with its components.
constexpr size_t BytesPerObjectAtLeast = 128;

void CheckSceneShape(const nlohmann::json& scene, const std::string& where) {
    if (!scene.is_object() || !scene.contains("objects")) throw DataError(where + ": expected {\"objects\": [...]}");
}

/// Reads an object list (released entry by entry when it is an rvalue) under `parent`;
/// errors name `where`.
template <class Objects>
ObjectTree::ReadResult ReadObjects(Objects&& objects, const std::string& where, Transform* parent = nullptr) {
    ReadContext ctx;
    try {
        return ObjectTree::Read(std::forward<Objects>(objects), ctx, parent);
    } catch (const DataError& e) {
        throw DataError(where + ": " + e.what());
    }
}

}  // namespace

ObjectTree::ReadResult SceneLoader::LoadFile(const std::string& path) { return LoadText(JsonFile::ReadText(path), path); }

ObjectTree::ReadResult SceneLoader::LoadText(const std::string& text, const std::string& where) {
    ReadContext ctx;
    // Sized for the most objects a file of this length plausibly holds, so that the lists
    // and the id table do not grow (and rehash) step by step.
    ObjectTreeReader reader(ctx, nullptr, text.size() / BytesPerObjectAtLeast);  // undoes itself if anything throws
    PrefabExpander expander;
    auto add = [&](const nlohmann::json& object) {
        try {
            reader.Add(object);
        } catch (const DataError& e) {
            throw DataError(where + ": " + e.what());
        }
    };
    // Each entry of the top-level "objects" list is read as soon as it is parsed and then
    // dropped, so a large scene is never held as a whole: loading stays linear in its size
    // instead of slowing once the parsed file outgrows the caches.
    using Event = nlohmann::json::parse_event_t;
    bool rootIsObject = false, inObjects = false, sawObjects = false;
    std::string key;
    auto stream = [&](int depth, Event event, nlohmann::json& parsed) {
        if (depth == 0 && event == Event::object_start) rootIsObject = true;
        if (!rootIsObject) return true;
        if (depth == 1) {
            if (event == Event::key) {
                key = parsed.get<std::string>();
            } else if (event == Event::array_start && key == "objects") {
                if (sawObjects) throw DataError(where + ": \"objects\" is listed twice");
                inObjects = sawObjects = true;
            } else if (event == Event::array_end && inObjects) {
                inObjects = false;
            }
            return true;
        }
        bool entryDone = event == Event::object_end || event == Event::array_end || event == Event::value;
        if (!inObjects || depth != 2 || !entryDone) return true;
        if (parsed.is_object() && parsed.contains("prefab")) {
            for (const auto& o : expander.Expand(nlohmann::json::array({std::move(parsed)}), where)) add(o);
        } else {
            add(parsed);
        }
        return false;
    };
    nlohmann::json rest = JsonFile::Parse(text, where, stream);
    if (!sawObjects) {
        CheckSceneShape(rest, where);
        throw DataError(where + ": \"objects\": expected a list");
    }
    try {
        return reader.Finish();
    } catch (const DataError& e) {
        throw DataError(where + ": " + e.what());
    }
}

ObjectTree::ReadResult SceneLoader::LoadJson(const nlohmann::json& scene, const std::string& where) {
    CheckSceneShape(scene, where);
    // A scene without prefab instances is read as it is: copying a large one would cost
    // as much as reading it.
    const nlohmann::json& objects = scene["objects"];
    if (PrefabExpander::HasInstances(objects)) return ReadObjects(PrefabExpander().Expand(objects, where), where);
    return ReadObjects(objects, where);
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefabPath, Transform* parent) {
    nlohmann::json entry = {{"id", "instance"}, {"prefab", prefabPath}};
    PrefabExpander expander;
    auto result = ReadObjects(expander.Expand(nlohmann::json::array({entry}), prefabPath), prefabPath, parent);
    return result.roots.empty() ? nullptr : result.roots.front();
}

}  // namespace ef
