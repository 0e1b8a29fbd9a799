#pragma once
// The flat cone mesh a field of view shows, filled by the batched cone builder every
// frame. The arrays it converts into are kept between passes, so redrawing a cone of the
// same size allocates nothing. Guard and camera cones each own one.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace ef {
class MeshFilter;
}

namespace game {

class FieldOfViewMesh {
public:
    /// Makes the empty mesh "FOV Mesh" and hands it to `filter` when there is one.
    void Create(ef::MeshFilter* filter);
    /// Replaces the mesh's contents (the arrays are copied); the fan is flat in the cone's
    /// own space, so every normal is up. Nothing before Create.
    void Draw(std::span<const ef::Vector3> vertices, std::span<const int> triangles);
    void Clear();
    const std::shared_ptr<ef::Mesh>& Get() const { return _mesh; }

private:
    /// Whether the mesh still holds the cone fan of this many indices it was last given.
    bool HoldsFanOf(size_t indices) const;

    std::shared_ptr<ef::Mesh> _mesh;
    std::vector<std::uint32_t> _indices;
    std::vector<ef::Vector3> _normals;
    /// Index count of the cone fan the mesh was last given (0: it was given something
    /// else), and the mesh's index version then: any later change of its indices moves it.
    size_t _fanIndices = 0;
    std::uint64_t _fanIndexVersion = 0;
};

}  // namespace game
