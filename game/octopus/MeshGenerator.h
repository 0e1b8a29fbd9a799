#pragma once
// Base of the components that build a mesh at run time and show it through their mesh
// holder. Before its first frame every generator calls Generate().
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"

namespace ef {
class MeshFilter;
class MeshRenderer;
}  // namespace ef

namespace game {

class MeshGenerator : public ef::Behaviour {
    EF_COMPONENT(MeshGenerator, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<MeshGenerator>& t);

    /// When false the generator ignores forward updates.
    bool IsActive = true;
    /// The grid generator's vertex array.
    std::vector<ef::Vector3> Vertices;

    const std::shared_ptr<ef::Mesh>& GetMesh() const { return _mesh; }
    int XSize() const { return _xSize; }
    int YSize() const { return _ySize; }

    virtual void Generate() = 0;
    void Start() override { Generate(); }

protected:
    /// Shows `_mesh` through the mesh holder (when one is set).
    void ShowMesh();

    int _xSize = 0;
    int _ySize = 0;
    std::shared_ptr<ef::Mesh> _mesh;
    ef::Ref<ef::MeshFilter> _meshFilter;
    ef::Ref<ef::MeshRenderer> _meshRenderer;
};

}  // namespace game
