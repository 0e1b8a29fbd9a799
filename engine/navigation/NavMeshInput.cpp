#include "engine/navigation/NavMeshInput.h"

#include <array>

namespace ef {

void NavMeshInput::AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                           const glm::mat4& toWorld)
{
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    Vertices.reserve(Vertices.size() + vertices.size());
    for (const glm::vec3& v : vertices) {
        Vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    }
    Indices.reserve(Indices.size() + indices.size());
    for (std::uint32_t i : indices) {
        Indices.push_back(base + i);
    }
}

void NavMeshInput::AddBoxGeometry(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation)
{
    // Corner i has the sign of +x in bit 0, +y in bit 1, +z in bit 2.
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = centre + rotation * (sign * halfExtents);
    }
    // Each face as two triangles whose cross(v1 - v0, v2 - v0) points out of the box.
    static constexpr std::uint32_t faces[] = {
        2, 6, 7, 2, 7, 3, // +y (top)
        0, 1, 5, 0, 5, 4, // -y
        1, 3, 7, 1, 7, 5, // +x
        0, 4, 6, 0, 6, 2, // -x
        4, 5, 7, 4, 7, 6, // +z
        0, 2, 3, 0, 3, 1, // -z
    };
    AddMesh(corners, faces);
}

void NavMeshInput::AddObstacleBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation)
{
    Boxes.push_back(NavMeshBox{centre, halfExtents, rotation});
}

} // namespace ef
