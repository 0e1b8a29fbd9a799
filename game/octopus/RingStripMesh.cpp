#include "game/octopus/RingStripMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {

using ef::Vector3;

namespace {

// The two triangles of the quad at (row, x), in the strip's order.
inline void QuadTriangles(int row, int x, int n, bool flip, uint32_t* t) {
    const uint32_t v = static_cast<uint32_t>(row * n + x), un = static_cast<uint32_t>(n);
    t[0] = v;
    t[1] = v + un;
    t[2] = v + 1;
    t[3] = v + 1;
    t[4] = v + un;
    t[5] = v + un + 1;
    if (flip) {
        std::swap(t[0], t[2]);
        std::swap(t[3], t[5]);
    }
}

// Adds the face normal of triangle (a, b, c) into those of its corners from `firstVertex`
// on. Forced inline on raw pointers: the normals loop calls it twice a quad, and left to
// the compiler it stayed a call that reloaded both arrays' bounds every face.
[[gnu::always_inline]] inline void AddFace(const Vector3* vertices, uint32_t a, uint32_t b, uint32_t c,
                                           size_t firstVertex, Vector3* sums) {
    const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (a >= firstVertex) sums[a - firstVertex] += face;
    if (b >= firstVertex) sums[b - firstVertex] += face;
    if (c >= firstVertex) sums[c - firstVertex] += face;
}

// Adds every triangle of rows [firstRow, rows) to `sums` (indexed from `firstVertex`),
// but only into vertices from `firstVertex` on. The triangles are taken quad by quad in
// the single list's order, whichever submesh holds them, so the sums of the in-place
// update and of a full rebuild agree bit for bit. The winding is a template argument so
// the inner loop has no branch on it.
template <bool Flip>
void AccumulateRows(const std::vector<Vector3>& vertices, int n, int firstRow, size_t firstVertex,
                    std::vector<Vector3>& sums) {
    const int rows = static_cast<int>(vertices.size()) / n - 1;
    const uint32_t un = static_cast<uint32_t>(n);
    const Vector3* p = vertices.data();
    Vector3* out = sums.data();
    for (int row = firstRow; row < rows; ++row) {
        for (uint32_t v = row * un, end = v + un - 1; v < end; ++v) {
            if (Flip) {
                AddFace(p, v + 1, v + un, v, firstVertex, out);
                AddFace(p, v + un + 1, v + un, v + 1, firstVertex, out);
            } else {
                AddFace(p, v, v + un, v + 1, firstVertex, out);
                AddFace(p, v + 1, v + un, v + un + 1, firstVertex, out);
            }
        }
    }
}

void AccumulateRows(const std::vector<Vector3>& vertices, int n, bool flip, int firstRow, size_t firstVertex,
                    std::vector<Vector3>& sums) {
    if (flip) AccumulateRows<true>(vertices, n, firstRow, firstVertex, sums);
    else AccumulateRows<false>(vertices, n, firstRow, firstVertex, sums);
}

inline Vector3 NormalOf(const Vector3& sum) {
    float len = glm::length(sum);
    return len > 1e-12f ? sum / len : Vector3(0, 1, 0);
}

}  // namespace

std::vector<std::uint8_t> RingStripMesh::SidesOf(std::span<const Vector3> ring) {
    std::vector<std::uint8_t> sides;
    if (ring.size() < 2) return sides;
    auto [low, high] = std::minmax_element(ring.begin(), ring.end(),
                                           [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
    const float middle = (low->y + high->y) * 0.5f;
    // Columns level with the middle (the flanks) go to the underside however the rounding
    // falls, so the belly colour shows along the sides from the game camera above.
    const float tolerance = (high->y - low->y) * 1e-3f;
    bool anyUpper = false;
    for (size_t x = 0; x + 1 < ring.size(); ++x) {
        const float edgeMiddle = (ring[x].y + ring[x + 1].y) * 0.5f;
        const bool upper = edgeMiddle > middle + tolerance;
        anyUpper = anyUpper || upper;
        sides.push_back(upper ? UpperSide : Underside);
    }
    // A section with nothing above its middle (a flat ribbon, an arch) is all upper side.
    if (!anyUpper) std::fill(sides.begin(), sides.end(), UpperSide);
    return sides;
}

void RingStripMesh::Reset(int pointsPerRing, bool flip, std::span<const std::uint8_t> columnSubmesh) {
    _n = pointsPerRing;
    _flip = flip;
    _vertices.clear();
    _normals.clear();
    _firstDirtyRing = 0;
    const size_t columns = static_cast<size_t>(std::max(_n - 1, 0));
    const bool given = columnSubmesh.size() == columns && columns > 0 &&
                       std::all_of(columnSubmesh.begin(), columnSubmesh.end(), [](std::uint8_t s) { return s < MaxSubmeshes; });
    _columnSubmesh.assign(columns, 0);
    if (given) _columnSubmesh.assign(columnSubmesh.begin(), columnSubmesh.end());
    int count = 1;
    for (std::uint8_t s : _columnSubmesh) count = std::max(count, s + 1);
    _submeshes.assign(count, {});
    _rowIndices.assign(count, 0);
    for (std::uint8_t s : _columnSubmesh) _rowIndices[s] += 6;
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

void RingStripMesh::AppendRow(int row) {
    // Each submesh grows by its share of the row at once; the quads are written in place.
    uint32_t* out[MaxSubmeshes];
    for (int s = 0; s < SubmeshCount(); ++s) {
        auto& list = _submeshes[s];
        const size_t old = list.size();
        list.resize(old + _rowIndices[s]);
        out[s] = list.data() + old;
    }
    for (int x = 0; x < _n - 1; ++x) {
        uint32_t*& t = out[_columnSubmesh[x]];
        QuadTriangles(row, x, _n, _flip, t);
        t += 6;
    }
}

size_t RingStripMesh::Update() {
    int rings = RingCount();
    if (_n <= 1 || rings == 0) {
        for (auto& list : _submeshes) list.clear();
        _normals.assign(_vertices.size(), Vector3(0, 1, 0));
        _firstDirtyRing = rings;
        return 0;
    }
    int dirty = std::min(_firstDirtyRing, rings);
    // Row r uses rings r and r + 1: rows from dirty − 1 on are stale.
    int keptRows = std::max(0, dirty - 1);
    for (int s = 0; s < SubmeshCount(); ++s) _submeshes[s].resize(RowStart(s, keptRows));
    for (int row = keptRows; row < rings - 1; ++row) AppendRow(row);
    // Normals of ring dirty − 1 include the stale rows' triangles too.
    int firstNormalRing = std::max(0, dirty - 1);
    size_t firstVertex = static_cast<size_t>(firstNormalRing) * _n;
    _sums.assign(_vertices.size() - firstVertex, Vector3(0));
    AccumulateRows(_vertices, _n, _flip, std::max(0, firstNormalRing - 1), firstVertex, _sums);
    _normals.resize(_vertices.size());
    for (size_t v = firstVertex; v < _vertices.size(); ++v) _normals[v] = NormalOf(_sums[v - firstVertex]);
    _firstDirtyRing = rings;
    return firstVertex;
}

void RingStripMesh::BuildFull(const std::vector<Vector3>& vertices, int n, bool flip, std::vector<uint32_t>& indices,
                              std::vector<Vector3>& normals) {
    indices.clear();
    int rings = n > 0 ? static_cast<int>(vertices.size()) / n : 0;
    uint32_t t[6];
    for (int row = 0; row < rings - 1 && n > 1; ++row)
        for (int x = 0; x < n - 1; ++x) {
            QuadTriangles(row, x, n, flip, t);
            indices.insert(indices.end(), t, t + 6);
        }
    std::vector<Vector3> sums(vertices.size(), Vector3(0));
    if (n > 1) AccumulateRows(vertices, n, flip, 0, 0, sums);
    normals.resize(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) normals[v] = NormalOf(sums[v]);
}

}  // namespace game
