#pragma once

#include "engine/navigation/NavMeshBox.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace ef {

/// What a navigation mesh is baked from: the level's static geometry in world space (metres).
///
/// Triangles: a surface is walkable when its normal cross(v1 - v0, v2 - v0) points up within the
/// slope limit. In this engine's left-handed frame that is a triangle wound clockwise seen from
/// above, the engine's front-face convention; a floor wound the other way is a ceiling.
struct NavMeshInput {
    std::vector<glm::vec3> Vertices;
    std::vector<std::uint32_t> Indices; ///< three per triangle, into Vertices
    std::vector<NavMeshBox> Boxes;      ///< solid obstacles that are never walked on

    /// Appends a mesh whose vertices are in its own space, placed by `toWorld`.
    void AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                 const glm::mat4& toWorld = glm::mat4(1.0f));

    /// Appends the twelve triangles of a box, faces outward: its top is walkable like any floor.
    /// Use it for floors, platforms and walls; use Boxes for things agents must not stand on.
    void AddBoxGeometry(glm::vec3 centre, glm::vec3 halfExtents,
                        glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    /// Appends an obstacle box.
    void AddObstacleBox(glm::vec3 centre, glm::vec3 halfExtents,
                        glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    std::size_t TriangleCount() const { return Indices.size() / 3; }
};

} // namespace ef
