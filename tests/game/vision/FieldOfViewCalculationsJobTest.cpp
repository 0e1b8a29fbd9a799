#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/vision/FieldOfViewCalculationsJob.h"

namespace visiontest {
namespace {

// The mesh job moves each ray's end into the cone's space with the matrix's columns
// four-wide: every vertex is to the bit what the matrix-times-point product gives, for
// hits and for rays that ran their full length, in a second cone's slice as in the first.
TEST(FieldOfViewCalculationsJob, VerticesAreTheMatrixProductOfEachRaysEnd) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> in(-30, 30);
    game::CharacterFieldOfView::Data cone;
    cone.WorldToLocalMatrix = glm::inverse(glm::rotate(glm::translate(ef::Matrix4(1), {in(rng), 1.3f, in(rng)}), 0.7f,
                                                       ef::Vector3(0, 1, 0)) *
                                           glm::scale(ef::Matrix4(1), ef::Vector3(1.5f)));
    const int rays = 23;
    std::vector<game::CharacterFieldOfView::Data> data{cone, cone};
    std::vector<ef::RaycastCommand> commands(2 * rays);
    std::vector<ef::RayHit> hits(2 * rays);
    for (int j = 0; j < 2 * rays; ++j) {
        const float yaw = 0.27f * static_cast<float>(j);
        commands[j] = {{in(rng), 1.3f, in(rng)}, {std::sin(yaw), 0, std::cos(yaw)}, 9.5f, ~0u, 1};
        if (j % 3 != 0) hits[j] = {{in(rng), in(rng), in(rng)}, {0, 0, -1}, 2.0f, 7};
    }
    std::vector<ef::Vector3> vertices(2 * (rays + 1));
    std::vector<std::int32_t> triangles(2 * (3 * rays - 3));
    game::FieldOfViewCalculationsJob job;
    job.DataArray = data;
    job.RaycastResults = hits;
    job.Commands = commands;
    job.Triangles = triangles;
    job.Vertices = vertices;
    job.RaycastsPerEntity = rays;
    job.VerticesCount = rays + 1;
    job.TrianglesCount = 3 * rays - 3;
    for (int index = 0; index < 2; ++index) job.Execute(index);

    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(vertices[index * (rays + 1)], ef::Vector3(0));
        for (int i = 0; i < rays; ++i) {
            const int j = index * rays + i;
            const ef::RaycastCommand& c = commands[j];
            const ef::Vector3 end = hits[j].IsHit() ? hits[j].point : c.origin + c.direction * c.distance;
            EXPECT_EQ(vertices[index * (rays + 1) + i + 1], ef::Vector3(cone.WorldToLocalMatrix * ef::Vector4(end, 1)))
                << "cone " << index << " ray " << i;
        }
        EXPECT_EQ(triangles[index * (3 * rays - 3) + 3 * (rays - 2) + 2], rays)
            << "the last triangle ends on the last ray";
    }
}

}  // namespace
}  // namespace visiontest
