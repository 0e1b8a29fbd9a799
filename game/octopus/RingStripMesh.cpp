#include "game/octopus/RingStripMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {

using ef::Vector3;

void RingStripMesh::Reset(int pointsPerRing, bool flip) {
    _n = pointsPerRing;
    _flip = flip;
    _vertices.clear();
    _indices.clear();
    _normals.clear();
    _firstDirtyRing = 0;
}

void RingStripMesh::MarkDirty(int ring) { _firstDirtyRing = std::min(_firstDirtyRing, std::max(ring, 0)); }

void RingStripMesh::AppendRing(std::span<const Vector3> ring) {
    MarkDirty(RingCount());
    _vertices.insert(_vertices.end(), ring.begin(), ring.end());
}

void RingStripMesh::RemoveLastRing() {
    if (RingCount() == 0) return;
    _vertices.resize(_vertices.size() - _n);
    MarkDirty(RingCount());
}

std::span<const Vector3> RingStripMesh::LastRing() const {
    if (RingCount() == 0) return {};
    return std::span<const Vector3>(_vertices).subspan(_vertices.size() - _n, _n);
}

void RingStripMesh::AppendRow(std::vector<uint32_t>& indices, int row, int n, bool flip) {
    for (int x = 0; x < n - 1; ++x) {
        uint32_t v = static_cast<uint32_t>(row * n + x);
        uint32_t t[6] = {v, v + n, v + 1, v + 1, v + n, v + n + 1};
        if (flip) {
            std::swap(t[0], t[2]);
            std::swap(t[3], t[5]);
        }
        indices.insert(indices.end(), t, t + 6);
    }
}

// Adds every triangle of rows [firstRow, rows) to `sums` (indexed from `firstVertex`),
// but only into vertices from `firstVertex` on; the order of additions is the full
// rebuild's, so the sums agree bit for bit.
static void AccumulateRows(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices, int n,
                           int firstRow, size_t firstVertex, std::vector<Vector3>& sums) {
    size_t perRow = static_cast<size_t>(n - 1) * 6;
    for (size_t t = firstRow * perRow; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (a >= firstVertex) sums[a - firstVertex] += face;
        if (b >= firstVertex) sums[b - firstVertex] += face;
        if (c >= firstVertex) sums[c - firstVertex] += face;
    }
}

static Vector3 NormalOf(const Vector3& sum) {
    float len = glm::length(sum);
    return len > 1e-12f ? sum / len : Vector3(0, 1, 0);
}

size_t RingStripMesh::Update() {
    int rings = RingCount();
    if (_n <= 1 || rings == 0) {
        _indices.clear();
        _normals.assign(_vertices.size(), Vector3(0, 1, 0));
        _firstDirtyRing = rings;
        return 0;
    }
    int dirty = std::min(_firstDirtyRing, rings);
    // Row r uses rings r and r + 1: rows from dirty − 1 on are stale.
    int keptRows = std::max(0, dirty - 1);
    _indices.resize(static_cast<size_t>(keptRows) * (_n - 1) * 6);
    for (int row = keptRows; row < rings - 1; ++row) AppendRow(_indices, row, _n, _flip);
    // Normals of ring dirty − 1 include the stale rows' triangles too.
    int firstNormalRing = std::max(0, dirty - 1);
    size_t firstVertex = static_cast<size_t>(firstNormalRing) * _n;
    _sums.assign(_vertices.size() - firstVertex, Vector3(0));
    AccumulateRows(_vertices, _indices, _n, std::max(0, firstNormalRing - 1), firstVertex, _sums);
    _normals.resize(_vertices.size());
    for (size_t v = firstVertex; v < _vertices.size(); ++v) _normals[v] = NormalOf(_sums[v - firstVertex]);
    _firstDirtyRing = rings;
    return firstVertex;
}

void RingStripMesh::BuildFull(const std::vector<Vector3>& vertices, int n, bool flip, std::vector<uint32_t>& indices,
                              std::vector<Vector3>& normals) {
    indices.clear();
    int rings = n > 0 ? static_cast<int>(vertices.size()) / n : 0;
    for (int row = 0; row < rings - 1 && n > 1; ++row) AppendRow(indices, row, n, flip);
    std::vector<Vector3> sums(vertices.size(), Vector3(0));
    AccumulateRows(vertices, indices, n, 0, 0, sums);
    normals.resize(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) normals[v] = NormalOf(sums[v]);
}

}  // namespace game
