#include "game/vision/FieldOfViewMesh.h"

#include "engine/render/MeshFilter.h"

namespace game {

void FieldOfViewMesh::Create(ef::MeshFilter* filter) {
    _mesh = std::make_shared<ef::Mesh>("FOV Mesh");
    if (filter) filter->SetMesh(_mesh);
}

void FieldOfViewMesh::Draw(std::span<const ef::Vector3> vertices, std::span<const int> triangles) {
    if (!_mesh) return;
    _indices.resize(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) _indices[i] = static_cast<std::uint32_t>(triangles[i]);
    _normals.assign(vertices.size(), ef::Vec3::Up);
    _mesh->SetVertices(vertices);
    _mesh->SetNormals(_normals);
    _mesh->SetTriangles(std::span<const std::uint32_t>(_indices));
}

void FieldOfViewMesh::Clear() {
    if (_mesh) _mesh->Clear();
}

}  // namespace game
