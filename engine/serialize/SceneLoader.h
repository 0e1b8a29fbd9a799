#pragma once
// Scene files and the build list.
//
// assets/scenes/build.json lists the scenes of the build in index order:
//   {"scenes": [{"name": "StartUp", "path": "scenes/StartUp.json"},
//               {"name": "Level1", "path": "scenes/Level1.json"}]}
// A scene file is {"objects": [...]} in the shape of ObjectTree.h, with prefab
// instances as in PrefabExpander.h.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectTree.h"

namespace ef {

class Engine;

class SceneLoader {
public:
    /// Adds the build list's scenes to `engine` and makes it load scene files through
    /// LoadFile. Throws DataError for a malformed build list.
    static void InstallBuild(Engine& engine, const std::string& buildListPath);
    /// Creates a scene file's objects in the current scene. On a data error nothing of
    /// the file stays and DataError names file, object, component and field.
    static ObjectTree::ReadResult LoadFile(const std::string& path);
    /// The same for a scene file's text; `where` names it in errors. Objects are made as
    /// their entries are parsed (a syntax fault later undoes them).
    static ObjectTree::ReadResult LoadText(const std::string& text, const std::string& where);
    /// The same for JSON already in memory; `where` names it in errors.
    static ObjectTree::ReadResult LoadJson(const nlohmann::json& scene, const std::string& where);
    /// Instances a prefab file under `parent` (Awake runs once it is complete).
    static GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent = nullptr);
};

}  // namespace ef
