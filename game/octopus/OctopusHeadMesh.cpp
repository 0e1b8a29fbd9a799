#include "game/octopus/OctopusHeadMesh.h"

#include <array>
#include <vector>

#include "engine/render/AssetLibrary.h"
#include "engine/render/MeshPrimitives.h"

namespace game {

namespace {

// Below this height (of a sphere of radius 0.5) a triangle is belly.
constexpr float BellyTop = -0.12f;
// Spot centres on the back and sides (the eyes are at the front, +Z, +Y), seen well by a
// camera above and behind the head; a triangle within SpotCos of one is spot.
constexpr std::array<ef::Vector3, 5> SpotCentres = {
    ef::Vector3(0.0f, 0.92f, -0.39f), ef::Vector3(0.58f, 0.62f, -0.53f), ef::Vector3(-0.58f, 0.62f, -0.53f),
    ef::Vector3(0.93f, 0.2f, 0.3f), ef::Vector3(-0.93f, 0.2f, 0.3f)};
constexpr float SpotCos = 0.975f;  // about 13 degrees

int SubmeshOf(const ef::Vector3& centroid) {
    if (centroid.y < BellyTop) return OctopusHeadMesh::BellySubmesh;
    const ef::Vector3 direction = glm::normalize(centroid);
    for (const ef::Vector3& spot : SpotCentres)
        if (glm::dot(direction, glm::normalize(spot)) > SpotCos) return OctopusHeadMesh::SpotsSubmesh;
    return OctopusHeadMesh::BackSubmesh;
}

[[maybe_unused]] const bool g_registered =
    (ef::AssetLibrary<ef::Mesh>::Register(OctopusHeadMesh::AssetName, OctopusHeadMesh::Create()), true);

}  // namespace

std::shared_ptr<ef::Mesh> OctopusHeadMesh::Create() {
    std::shared_ptr<ef::Mesh> mesh = ef::MeshPrimitives::Sphere(0.5f, 48, 32);
    mesh->SetName(AssetName);
    const std::vector<ef::Vector3>& vertices = mesh->GetVertices();
    const std::vector<std::uint32_t> all = mesh->GetTriangles(0);
    std::array<std::vector<std::uint32_t>, 3> parts;
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        const ef::Vector3 centroid = (vertices[all[i]] + vertices[all[i + 1]] + vertices[all[i + 2]]) / 3.0f;
        std::vector<std::uint32_t>& part = parts[SubmeshOf(centroid)];
        part.insert(part.end(), {all[i], all[i + 1], all[i + 2]});
    }
    mesh->SetSubMeshCount(static_cast<int>(parts.size()));
    for (size_t s = 0; s < parts.size(); ++s) mesh->SetTriangles(parts[s], static_cast<int>(s));
    return mesh;
}

}  // namespace game
