#pragma once
// Geometry built at run time: positions with optional normals, texture coordinates and
// colours, and one triangle index list per submesh (a renderer draws submesh i with its
// material i). Winding: a triangle is seen from its front when its corners run clockwise
// on screen, as in other left-handed engines.
//
// Updating: Set* calls replace the data and bump Version(); the backend re-uploads
// before the next draw. When the new data fits the GPU buffers already made (same size
// or smaller) they are updated in place, not reallocated, so a mesh rebuilt every frame
// costs a copy, not an allocation. Bounds follow the vertices automatically.
// Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace ef {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    /// A new mesh with the same data (no GPU copy).
    std::shared_ptr<Mesh> Clone() const;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Drops every vertex, attribute and index list (one empty submesh remains).
    void Clear();

    void SetVertices(std::span<const Vector3> vertices);
    /// Per-vertex attributes: empty clears; otherwise one entry per vertex. An attribute
    /// of the wrong length is dropped (with a logged error), so the mesh stays drawable.
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);

    void SetSubMeshCount(int count);
    /// Three indices per triangle; a trailing partial triangle is dropped. Indices must be
    /// below the vertex count when drawn; submeshes that are not are skipped (and logged)
    /// rather than read out of bounds.
    void SetTriangles(std::span<const std::uint32_t> indices, int submesh = 0);
    void SetTriangles(std::span<const int> indices, int submesh = 0);

    /// One submesh's new index list for UpdateTail and where it starts to differ.
    struct IndexTail {
        std::span<const std::uint32_t> indices;
        size_t firstIndex = 0;
    };
    /// Replaces positions and normals from `firstVertex` on and each submesh's indices
    /// from its `firstIndex` on, keeping what comes before; the mesh gets one submesh per
    /// entry of `submeshes`. For meshes that only change at their end (the tentacle), so
    /// an update costs the changed part, not the whole mesh. `normals` must match
    /// `vertices` in length. Bounds only grow here.
    void UpdateTail(std::span<const Vector3> vertices, std::span<const Vector3> normals,
                    std::span<const IndexTail> submeshes, size_t firstVertex);

    const std::vector<Vector3>& GetVertices() const { return _vertices; }
    const std::vector<Vector3>& GetNormals() const { return _normals; }
    const std::vector<Vector2>& GetUVs() const { return _uvs; }
    const std::vector<Color>& GetColors() const { return _colors; }
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    int SubMeshCount() const { return static_cast<int>(_submeshes.size()); }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    /// Indices of every submesh together.
    int IndexCount() const;

    /// Smooth normals: each vertex gets the area-weighted average of its triangles'
    /// face normals (front side, clockwise winding). Vertices in no triangle get up.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Local-space box around the vertices.
    const Bounds& GetBounds() const { return _bounds; }

    /// Bumped by every change; the GPU copy records the version it holds.
    std::uint64_t Version() const { return _version; }
    /// Bumped only when a change needs new index data (the vertex-only path is cheaper).
    std::uint64_t IndexVersion() const { return _indexVersion; }
    /// Whether every submesh's indices are below the vertex count.
    bool IndicesValid() const;
    GpuSlot& Gpu() const { return _gpu; }

private:
    void Touch() { ++_version; }
    void TouchIndices() { ++_version; ++_indexVersion; _indicesChecked = false; }

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::vector<std::uint32_t>> _submeshes;
    Bounds _bounds;
    std::uint64_t _version = 1;
    std::uint64_t _indexVersion = 1;
    mutable bool _indicesChecked = false;
    mutable bool _indicesValid = true;
    mutable GpuSlot _gpu;
};

}  // namespace ef
