#pragma once
// The arrays of the tentacle's mesh: an open strip of rings of N points each, in world
// space, with its triangle list and smooth normals.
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
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace game {

class RingStripMesh {
public:
    /// Empties the strip and sets its ring size and winding.
    void Reset(int pointsPerRing, bool flip);
    void AppendRing(std::span<const ef::Vector3> ring);
    void RemoveLastRing();

    int PointsPerRing() const { return _n; }
    int RingCount() const { return _n > 0 ? static_cast<int>(_vertices.size()) / _n : 0; }
    const std::vector<ef::Vector3>& Vertices() const { return _vertices; }
    std::span<const ef::Vector3> LastRing() const;

    /// Brings indices and normals up to date with the vertices; returns the first vertex
    /// whose position or normal changed since the previous Update (the mesh re-uploads
    /// from there), or the vertex count when nothing did.
    size_t Update();
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<ef::Vector3>& Normals() const { return _normals; }

    /// The arrays a full rebuild makes from `vertices`: the reference for Update.
    static void BuildFull(const std::vector<ef::Vector3>& vertices, int pointsPerRing, bool flip,
                          std::vector<uint32_t>& indices, std::vector<ef::Vector3>& normals);

private:
    static void AppendRow(std::vector<uint32_t>& indices, int row, int n, bool flip);
    void MarkDirty(int ring);

    int _n = 0;
    bool _flip = false;
    std::vector<ef::Vector3> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<ef::Vector3> _normals;
    std::vector<ef::Vector3> _sums;      ///< scratch: unnormalised normals of the rings being redone
    int _firstDirtyRing = 0;             ///< rings from here on changed since the last Update
};

}  // namespace game
