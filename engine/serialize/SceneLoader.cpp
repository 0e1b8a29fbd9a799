#include "engine/serialize/SceneLoader.h"

#include "engine/core/DataError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

ObjectTree::ReadResult SceneLoader::LoadFile(const std::string& path) {
    nlohmann::json scene = JsonFile::Read(path);
    return LoadJson(scene, path);
}

ObjectTree::ReadResult SceneLoader::LoadJson(const nlohmann::json& scene, const std::string& where) {
    if (!scene.is_object() || !scene.contains("objects")) throw DataError(where + ": expected {\"objects\": [...]}");
    PrefabExpander expander;
    nlohmann::json objects = expander.Expand(scene["objects"], where);
    ReadContext ctx;
    try {
        return ObjectTree::Read(objects, ctx, nullptr);
    } catch (const DataError& e) {
        throw DataError(where + ": " + e.what());
    }
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefabPath, Transform* parent) {
    nlohmann::json entry = {{"id", "instance"}, {"prefab", prefabPath}};
    PrefabExpander expander;
    nlohmann::json objects = expander.Expand(nlohmann::json::array({entry}), prefabPath);
    ReadContext ctx;
    try {
        auto result = ObjectTree::Read(objects, ctx, parent);
        return result.roots.empty() ? nullptr : result.roots.front();
    } catch (const DataError& e) {
        throw DataError(prefabPath + ": " + e.what());
    }
}

}  // namespace ef
