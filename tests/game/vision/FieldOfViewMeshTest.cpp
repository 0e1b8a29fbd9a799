#include <gtest/gtest.h>

#include <vector>

#include "game/vision/FieldOfViewMesh.h"

namespace visiontest {
namespace {

// A cone mesh keeps its index buffer while it is handed the same triangles, and takes
// new ones at once when they change, whether or not their count does, or when its
// indices were changed behind its back.
TEST(FieldOfViewMesh, KeepsItsTrianglesUntilTheyChange) {
    game::FieldOfViewMesh cone;
    cone.Create(nullptr);
    ef::Mesh& mesh = *cone.Get();
    const std::vector<ef::Vector3> vertices{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    const std::vector<int> fan{0, 1, 2, 0, 2, 3};  // a cone's fan: (0, i + 1, i + 2)
    cone.Draw(vertices, fan);
    const std::uint64_t indices = mesh.IndexVersion();
    cone.Draw(vertices, fan);
    EXPECT_EQ(mesh.IndexVersion(), indices) << "the same triangles again";

    struct Change {
        std::vector<int> triangles;
        const char* what;
    };
    const Change changes[] = {{{0, 1, 2, 0, 3, 2}, "same count, last index differs"},
                              {{1, 1, 2, 0, 2, 3}, "same count, first index differs"},
                              {{0, 1, 2}, "fewer triangles"},
                              {{0, 1, 2, 0, 2, 3}, "back to the first set"}};
    for (const Change& change : changes) {
        const std::uint64_t before = mesh.IndexVersion();
        cone.Draw(vertices, change.triangles);
        EXPECT_NE(mesh.IndexVersion(), before) << change.what;
        const std::vector<std::uint32_t>& held = mesh.GetTriangles();
        EXPECT_EQ(std::vector<int>(held.begin(), held.end()), change.triangles) << change.what;
    }

    const std::vector<std::uint32_t> other{0, 3, 2};
    mesh.SetTriangles(std::span<const std::uint32_t>(other));
    cone.Draw(vertices, fan);
    const std::vector<std::uint32_t>& held = mesh.GetTriangles();
    EXPECT_EQ(std::vector<int>(held.begin(), held.end()), fan) << "indices set on the mesh by someone else";
}

}  // namespace
}  // namespace visiontest
