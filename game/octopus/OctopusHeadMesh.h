#pragma once
// The octopus head's mesh: a sphere (radius 0.5) in three submeshes, so a renderer with
// three material slots dresses it in a skin: submesh 0 the belly (the lower part),
// submesh 1 the back, submesh 2 a few round spots on the back, which take the skin's
// sucker colour. Registered with the mesh assets as "Octopus Head" at start-up, so scene
// files name it like a primitive.
#include <memory>

#include "engine/render/Mesh.h"

namespace game {

class OctopusHeadMesh {
public:
    static constexpr const char* AssetName = "Octopus Head";
    static constexpr int BellySubmesh = 0, BackSubmesh = 1, SpotsSubmesh = 2;

    static std::shared_ptr<ef::Mesh> Create();
};

}  // namespace game
