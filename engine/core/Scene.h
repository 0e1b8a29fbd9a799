#pragma once
// Scenes in the build: each has an index, a name and a way to fill it with objects
// (a scene file, or code for tests and tools).
#include <functional>
#include <string>
#include <vector>

namespace ef {

class Engine;

struct SceneInfo {
    std::string name;
    std::string path;                        ///< scene file; empty when built by code
    std::function<void(Engine&)> build;      ///< fills the scene; set for code scenes
};

struct SceneRef {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

}  // namespace ef
