#include "game/vision/FieldOfViewMesh.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"

namespace game {

namespace {

/// Whether the mesh's first submesh already holds exactly these triangles.
bool HoldsTriangles(const ef::Mesh& mesh, std::span<const int> triangles) {
    if (mesh.SubMeshCount() != 1) return false;
    const std::vector<std::uint32_t>& held = mesh.GetTriangles(0);
    return std::equal(held.begin(), held.end(), triangles.begin(), triangles.end(),
                      [](std::uint32_t a, int b) { return b >= 0 && a == static_cast<std::uint32_t>(b); });
}

}  // namespace

void FieldOfViewMesh::Create(ef::MeshFilter* filter) {
    _mesh = std::make_shared<ef::Mesh>("FOV Mesh");
    if (filter) filter->SetMesh(_mesh);
}

void FieldOfViewMesh::Draw(std::span<const ef::Vector3> vertices, std::span<const int> triangles) {
    if (!_mesh) return;
    _mesh->SetVertices(vertices);
    // A fan's normals and triangles change only with its ray count, so most passes move
    // the vertices alone: the renderer keeps its index buffer and checks no indices.
    if (_mesh->GetNormals().size() != vertices.size()) {
        _normals.assign(vertices.size(), ef::Vec3::Up);
        _mesh->SetNormals(_normals);
    }
    if (!HoldsTriangles(*_mesh, triangles)) {
        _indices.resize(triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i) _indices[i] = static_cast<std::uint32_t>(triangles[i]);
        _mesh->SetTriangles(std::span<const std::uint32_t>(_indices));
    }
}

void FieldOfViewMesh::Clear() {
    if (_mesh) _mesh->Clear();
}

}  // namespace game
