#include "game/vision/FieldOfViewMesh.h"

#include <cstring>

#include "engine/render/MeshFilter.h"

namespace game {

namespace {

/// Whether the mesh's first submesh already holds exactly these triangles. Compared as
/// bytes, which a processor does many at a time (a cone's 537 indices, every pass): equal
/// bytes are equal indices once none of the given ones is negative.
bool HoldsTriangles(const ef::Mesh& mesh, std::span<const int> triangles) {
    if (mesh.SubMeshCount() != 1) return false;
    const std::vector<std::uint32_t>& held = mesh.GetTriangles(0);
    static_assert(sizeof(std::uint32_t) == sizeof(int), "indices compared as bytes");
    if (held.size() != triangles.size()) return false;
    if (!held.empty() && std::memcmp(held.data(), triangles.data(), held.size() * sizeof(int)) != 0) return false;
    int all = 0;
    for (const int index : triangles) all |= index;
    return all >= 0;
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
