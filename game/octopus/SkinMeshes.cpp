#include "game/octopus/SkinMeshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/AssetLibrary.h"
#include "engine/render/MeshPrimitives.h"

namespace game {

namespace {

/// Which submesh a triangle goes to, by its centroid.
using SubmeshRule = std::function<int(const ef::Vector3& centroid)>;

/// Deals `mesh`'s single triangle list out into the three submeshes by `rule`.
std::shared_ptr<ef::Mesh> Split(std::shared_ptr<ef::Mesh> mesh, const char* name, const SubmeshRule& rule) {
    mesh->SetName(name);
    const std::vector<ef::Vector3>& vertices = mesh->GetVertices();
    const std::vector<std::uint32_t> all = mesh->GetTriangles(0);
    std::array<std::vector<std::uint32_t>, 3> parts;
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        const ef::Vector3 centroid = (vertices[all[i]] + vertices[all[i + 1]] + vertices[all[i + 2]]) / 3.0f;
        std::vector<std::uint32_t>& part = parts[rule(centroid)];
        part.insert(part.end(), {all[i], all[i + 1], all[i + 2]});
    }
    mesh->SetSubMeshCount(static_cast<int>(parts.size()));
    for (size_t s = 0; s < parts.size(); ++s) mesh->SetTriangles(parts[s], static_cast<int>(s));
    return mesh;
}

int HeadPart(const ef::Vector3& centroid) {
    // Below this height a triangle is belly.
    constexpr float bellyTop = -0.12f;
    // Spot centres on the back and sides, seen well by a camera above and behind the head;
    // a triangle within about 13 degrees of one is spot.
    static const std::array<ef::Vector3, 5> spots = {
        glm::normalize(ef::Vector3(0.0f, 0.92f, -0.39f)), glm::normalize(ef::Vector3(0.58f, 0.62f, -0.53f)),
        glm::normalize(ef::Vector3(-0.58f, 0.62f, -0.53f)), glm::normalize(ef::Vector3(0.93f, 0.2f, 0.3f)),
        glm::normalize(ef::Vector3(-0.93f, 0.2f, 0.3f))};
    constexpr float spotCos = 0.975f;
    if (centroid.y < bellyTop) return SkinMeshes::BellySubmesh;
    const ef::Vector3 direction = glm::normalize(centroid);
    for (const ef::Vector3& spot : spots)
        if (glm::dot(direction, spot) > spotCos) return SkinMeshes::SpotsSubmesh;
    return SkinMeshes::BackSubmesh;
}

int PiecePart(const ef::Vector3& centroid) {
    // The segment is drawn stretched along Y (about 2.6 times), so the suckers are
    // measured with Y shrunk by that much to come out round.
    constexpr float stretch = 2.6f;
    constexpr float suckerRadius = 0.16f;
    constexpr float bellyBack = 0.15f;  // the belly is the +Z side beyond this depth
    for (float y : {-0.2f, 0.0f, 0.2f}) {
        const ef::Vector3 sucker(0, y, -std::sqrt(0.25f - y * y));
        const ef::Vector3 d = centroid - sucker;
        if (d.x * d.x + d.y * d.y * stretch * stretch + d.z * d.z < suckerRadius * suckerRadius)
            return SkinMeshes::SpotsSubmesh;
    }
    return centroid.z > bellyBack ? SkinMeshes::BellySubmesh : SkinMeshes::BackSubmesh;
}

[[maybe_unused]] const bool g_skinMeshesRegistered = [] {
    ef::AssetLibrary<ef::Mesh>::Register(SkinMeshes::OctopusHeadName, SkinMeshes::OctopusHead());
    ef::AssetLibrary<ef::Mesh>::Register(SkinMeshes::PieceSegmentName, SkinMeshes::PieceSegment());
    return true;
}();

}  // namespace

std::shared_ptr<ef::Mesh> SkinMeshes::OctopusHead() {
    return Split(ef::MeshPrimitives::Sphere(0.5f, 48, 32), OctopusHeadName, HeadPart);
}

std::shared_ptr<ef::Mesh> SkinMeshes::PieceSegment() {
    return Split(ef::MeshPrimitives::Sphere(0.5f, 40, 40), PieceSegmentName, PiecePart);
}

}  // namespace game
