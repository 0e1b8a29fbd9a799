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

/// Whether the triangles are the cone's fan, (0, i + 1, i + 2) for i = 0, 1, …, as the
/// calculations job writes them. One pass over them, no early exit, so it runs many
/// indices at a time.
bool IsConeFan(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) return false;
    int mismatch = 0;
    for (size_t t = 0, i = 0; t < triangles.size(); t += 3, ++i) {
        const int next = static_cast<int>(i) + 1;
        mismatch |= triangles[t] | (triangles[t + 1] ^ next) | (triangles[t + 2] ^ (next + 1));
    }
    return mismatch == 0;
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
    // The usual case, the same fan as last pass, is told from the given indices alone:
    // the mesh's own copy, cold by now, is not read.
    if (HoldsFanOf(triangles.size()) && IsConeFan(triangles)) return;
    if (!HoldsTriangles(*_mesh, triangles)) {
        _indices.resize(triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i) _indices[i] = static_cast<std::uint32_t>(triangles[i]);
        _mesh->SetTriangles(std::span<const std::uint32_t>(_indices));
    }
    // Remembered only once the mesh took them (it refuses indices past its vertices).
    _fanIndices = IsConeFan(triangles) && HoldsTriangles(*_mesh, triangles) ? triangles.size() : 0;
    _fanIndexVersion = _mesh->IndexVersion();
}

bool FieldOfViewMesh::HoldsFanOf(size_t indices) const {
    return _fanIndices == indices && indices > 0 && _mesh->IndexVersion() == _fanIndexVersion;
}

void FieldOfViewMesh::Clear() {
    if (_mesh) _mesh->Clear();
}

}  // namespace game
