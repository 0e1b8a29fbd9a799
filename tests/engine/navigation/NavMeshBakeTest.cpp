/*
 * Checks what NavMesh::Bake refuses and what it makes walkable. The parameterised suite starts
 * from a good floor and default settings, lets each case spoil one of them, and expects a false
 * result whose message names the problem. The two plain tests bake small levels through BakeOrFail
 * and put path and nearest-point queries to the mesh, so they judge it by where an agent could go
 * and not by its polygons.
 */
#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace ef {
namespace {

using namespace navtest;

// Spoil gets both input and settings, so a case can break either one. MessagePart is a fragment of
// the expected message, which leaves the rest of the wording free to change.
struct BadBake {
    const char* Name;
    std::function<void(NavMeshInput&, NavMeshBuildSettings&)> Spoil;
    const char* MessagePart;
};

class NavMeshBakeRejects : public testing::TestWithParam<BadBake> {};

TEST_P(NavMeshBakeRejects, MalformedInputWithAMessageSayingWhat)
{
    NavMeshInput input = OpenFloor();
    NavMeshBuildSettings settings;
    GetParam().Spoil(input, settings);

    const NavMeshBakeResult result = NavMesh::Bake(input, settings);

    EXPECT_FALSE(result);
    // Failing is not enough: a case rejected for some other reason lacks the fragment and fails
    // here, with the actual message printed.
    EXPECT_NE(result.Message.find(GetParam().MessagePart), std::string::npos) << result.Message;
}

// The fragments carry numbers that follow from the edit. Overwriting Indices[4] hits triangle 4 /
// 3 = 1, hence "triangle 1) refers to vertex 99", and the first obstacle added to the floor is
// reported as "box 0".
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBakeRejects,
    testing::Values(
        BadBake{"IndexPastTheVertices", [](NavMeshInput& in, NavMeshBuildSettings&) { in.Indices[4] = 99; },
                "triangle 1) refers to vertex 99"},
        BadBake{"IndexCountNotTriangles", [](NavMeshInput& in, NavMeshBuildSettings&) { in.Indices.pop_back(); },
                "not a multiple of 3"},
        BadBake{"NaNVertex",
                [](NavMeshInput& in, NavMeshBuildSettings&) { in.Vertices[2].y = std::numeric_limits<float>::quiet_NaN(); },
                "vertex 2 is not a finite position"},
        BadBake{"NegativeBox",
                [](NavMeshInput& in, NavMeshBuildSettings&) { in.AddObstacleBox({}, {-1.0f, 1.0f, 1.0f}); }, "box 0"},
        BadBake{"Empty", [](NavMeshInput& in, NavMeshBuildSettings&) { in = {}; }, "no triangles"},
        BadBake{"ZeroCellSize", [](NavMeshInput&, NavMeshBuildSettings& s) { s.CellSize = 0.0f; }, "CellSize"},
        BadBake{"HugeTiles", [](NavMeshInput&, NavMeshBuildSettings& s) { s.TileSize = 1000; }, "TileSize"},
        BadBake{"FloorUpsideDown",
                [](NavMeshInput& in, NavMeshBuildSettings&) {
                    in = {};
                    // Edges (10,0,0) and (10,0,10) from the first corner have the cross product
                    // (0,-100,0), so the face normal points down. The indices are valid and the
                    // numbers finite, so only the winding is left to reject.
                    in.Vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
                    in.Indices = {0, 1, 2, 0, 2, 3}; // counter-clockwise seen from above: faces down
                },
                "nothing in the input is walkable"}),
    [](const testing::TestParamInfo<BadBake>& info) { return std::string(info.param.Name); });

TEST(NavMeshBake, ClockwiseFloorIsWalkableAcrossSeveralTiles)
{
    NavMeshInput input;
    // Here the edges (0,0,20) and (20,0,20) give (0,400,0), a normal pointing up.
    input.Vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    input.Indices = {0, 1, 2, 0, 2, 3};

    auto mesh = BakeOrFail(input);
    ASSERT_TRUE(mesh);

    // Tiles of 32 cells of 0.3 m are 9.6 m wide: 2 x 2 of them hold polygons. A third row and
    // column would hold a 0.8 m strip, which the agent radius erodes away.
    EXPECT_EQ(mesh->TileCount(), 4);
    NavMeshQuery query(*mesh);
    const NavPath path = query.FindPath({-9.0f, 0.0f, -8.0f}, {9.0f, 0.0f, 7.0f});
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    // Two corners are just the start and the end; a tile border that bent the path would add a
    // third.
    EXPECT_EQ(path.Corners.size(), 2u) << "a straight line across tile borders";
}

TEST(NavMeshBake, ObstacleBoxIsWalkedAroundAndNeverOnTop)
{
    NavMeshInput input = OpenFloor();
    // A low, wide crate (0.3 m: an agent could step onto it, were it floor), turned 30 degrees.
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The second argument holds half extents: 0.15 around a centre at y = 0.15 gives a crate from
    // 0 to 0.3 m.
    input.AddObstacleBox({0.0f, 0.15f, 0.0f}, {3.0f, 0.15f, 3.0f}, turn);

    auto mesh = BakeOrFail(input);
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);

    // The narrow box keeps floor beside the crate, at least 3 m away, from answering for its top.
    // Its 1 m of height still covers both the top and the floor beneath.
    query.SetSearchExtents({0.05f, 1.0f, 0.05f});
    EXPECT_FALSE(query.FindNearestPoint({0.0f, 0.3f, 0.0f}).has_value()) << "the crate's top is walkable";
    // The extents stay set on the query, so they are widened again before the path ends are looked
    // up.
    query.SetSearchExtents({2.0f, 4.0f, 2.0f});
    const NavPath path = query.FindPath({0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, 7.0f});
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    EXPECT_GT(path.Corners.size(), 2u) << "went straight over the crate";
}

} // namespace
} // namespace ef
