#pragma once
// Holds the mesh a MeshRenderer on the same object draws. The mesh is shared: several
// filters may hold the same one (primitives, a prefab's model).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFieldCodecs.h"

namespace ef {

class MeshFilter final : public Component {
    EF_COMPONENT(MeshFilter, Component)
public:
    static void Reflect(TypeBuilder<MeshFilter>& t) { t.Field("_mesh", &MeshFilter::_mesh); }

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace ef
