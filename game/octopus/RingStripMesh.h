#pragma once
// The arrays of the tentacle's mesh: an open strip of rings of N points each, in world
// space, with its triangle lists and smooth normals.
//
// Rings are only ever added and removed at the head end, so the arrays are kept up to
// date in place: appending or removing a ring touches the index rows and normals next
// to it and nothing else. The result is exactly what a full rebuild from the vertex
// list produces (BuildFull, used by tests and benchmarks to check that), so a step costs
// the same however long the tentacle is.
//
// Layout: vertex v = ring * N + point. Row y joins ring y and ring y + 1; for point x
// (0 .. N − 2) with v = y·N + x it holds the triangles (v, v + N, v + 1) and
// (v + 1, v + N, v + N + 1), first and third index swapped when flipped. The last point
// of a ring is not joined back to the first.
//
// Submeshes: each column x (the quads between points x and x + 1 all along the strip)
// belongs to one submesh, so the skin's materials address the tube's upper side and its
// underside. A submesh holds its columns' triangles row after row, in the order of the
// single list above; the submeshes share the vertices, so normals stay smooth across the
// seam and only the colour changes there.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace game {

class RingStripMesh {
public:
    static constexpr int UpperSide = 0;  ///< submesh of the columns seen from above
    static constexpr int Underside = 1;  ///< submesh of the columns facing the floor
    static constexpr int MaxSubmeshes = 2;

    /// The side of every column of a ring (N − 1 entries): a column is on the upper side
    /// when the middle of its edge lies above the ring's middle height (world up), else on
    /// the underside, the flanks level with the middle included. A ring with no column
    /// above its middle (a flat ribbon, an arch) is all upper side.
    static std::vector<std::uint8_t> SidesOf(std::span<const ef::Vector3> ring);

    /// Empties the strip and sets its ring size, winding and the submesh of each column
    /// (`columnSubmesh`: N − 1 entries below MaxSubmeshes; empty or of another length puts
    /// every column in submesh 0).
    void Reset(int pointsPerRing, bool flip, std::span<const std::uint8_t> columnSubmesh = {});
    void AppendRing(std::span<const ef::Vector3> ring);
    void RemoveLastRing();

    int PointsPerRing() const { return _n; }
    int RingCount() const { return _n > 0 ? static_cast<int>(_vertices.size()) / _n : 0; }
    const std::vector<ef::Vector3>& Vertices() const { return _vertices; }
    std::span<const ef::Vector3> LastRing() const;

    /// Brings indices and normals up to date with the vertices; returns the first vertex
    /// whose position or normal changed since the previous Update (the mesh re-uploads
    /// from there), or the vertex count when nothing did. That vertex starts a ring, and
    /// the rows of every submesh before that ring are unchanged too (see RowStart).
    size_t Update();
    int SubmeshCount() const { return static_cast<int>(_submeshes.size()); }
    const std::vector<uint32_t>& Indices(int submesh = 0) const { return _submeshes[submesh]; }
    /// Where row `row` begins in `submesh`'s index list.
    size_t RowStart(int submesh, int row) const { return static_cast<size_t>(row) * _rowIndices[submesh]; }
    const std::vector<ef::Vector3>& Normals() const { return _normals; }

    /// The arrays a full rebuild makes from `vertices` as one triangle list: the reference
    /// for Update (the submeshes together hold exactly these triangles).
    static void BuildFull(const std::vector<ef::Vector3>& vertices, int pointsPerRing, bool flip,
                          std::vector<uint32_t>& indices, std::vector<ef::Vector3>& normals);

private:
    void AppendRow(int row);
    void MarkDirty(int ring);

    int _n = 0;
    bool _flip = false;
    std::vector<ef::Vector3> _vertices;
    std::vector<std::uint8_t> _columnSubmesh;        ///< N − 1 entries
    std::vector<std::vector<uint32_t>> _submeshes;   ///< one triangle list per submesh
    std::vector<size_t> _rowIndices;                 ///< indices one row adds to each submesh
    std::vector<ef::Vector3> _normals;
    std::vector<ef::Vector3> _sums;      ///< scratch: unnormalised normals of the rings being redone
    int _firstDirtyRing = 0;             ///< rings from here on changed since the last Update
};

}  // namespace game
