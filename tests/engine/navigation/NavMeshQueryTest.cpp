/*
 * Puts questions to baked meshes through NavMeshQuery: paths, nearest points and raycasts, first
 * on fixed levels and then while obstacles are added and removed. A query keeps working on the
 * mesh it was built from, so the obstacle tests create it once and ask again after each change.
 * Those changes reach the walkable surface when UpdateObstacles runs, so asking earlier would
 * describe the old state. Expected positions allow for the agent radius of 0.5 m, which keeps the
 * walkable edge away from walls.
 */
#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ef {
namespace {

using namespace navtest;

TEST(NavMeshQuery, PathGoesAroundAWallNotThroughIt)
{
    auto mesh = BakeOrFail(WallLevel());
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);

    // The direct way is 10 m and cuts the wall in the middle. Going round an end at x = 6 takes at
    // least 2 * hypot(6, 5), about 15.6 m, which the length check below uses less 0.5 m of slack.
    const NavPath path = query.FindPath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});

    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    // A detour needs at least a start, one turn and an end.
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_NEAR(path.Corners.front().z, -5.0f, 0.1f);
    EXPECT_NEAR(path.Corners.back().z, 5.0f, 0.1f);
    // Around the end of the wall: at least from the middle to x = 6 and back.
    EXPECT_GT(path.Length(), 2.0f * std::hypot(6.0f, 5.0f) - 0.5f);
    // Corners clear of the wall do not prove the path is, so each stretch between neighbouring
    // corners is tested, beginning at 1 because it looks back to i - 1.
    for (std::size_t i = 1; i < path.Corners.size(); ++i) {
        EXPECT_FALSE(SegmentCrossesRect(path.Corners[i - 1], path.Corners[i], -6.0f, -WallHalfThickness, 6.0f,
                                        WallHalfThickness))
            << "segment " << i << " crosses the wall";
    }
}

TEST(NavMeshQuery, DestinationInsideAClosedRoomGivesAPartialPathToItsWall)
{
    auto mesh = BakeOrFail(EnclosedRoomLevel());
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);

    const NavPath path = query.FindPath({-5.0f, 0.0f, -5.0f}, EnclosedRoomCentre);

    ASSERT_EQ(path.Status, NavPathStatus::Partial);
    ASSERT_FALSE(path.Corners.empty());
    // For a partial path the last corner is where the agent would stop, not the requested goal.
    const glm::vec3 end = path.Corners.back();
    // It stops outside the room, at the wall, as close as it can get.
    const bool outside = end.x < 3.3f || end.x > 8.7f || end.z < 3.3f || end.z > 8.7f;
    EXPECT_TRUE(outside) << end.x << ", " << end.z;
    // The upper limit keeps a path that gives up far from the room from passing as partial.
    EXPECT_LT(glm::distance(end, EnclosedRoomCentre), 4.5f);
}

TEST(NavMeshQuery, PointsFarFromTheMeshGiveNothing)
{
    auto mesh = BakeOrFail(OpenFloor());
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);

    // Either end off the mesh makes the path Invalid, which differs from Partial, where both ends
    // are on the mesh but not connected.
    EXPECT_EQ(query.FindPath({0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 40.0f}).Status, NavPathStatus::Invalid);
    EXPECT_EQ(query.FindPath({40.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 0.0f}).Status, NavPathStatus::Invalid);
    EXPECT_FALSE(query.FindNearestPoint({40.0f, 0.0f, 40.0f}).has_value());

    // Above the floor within the search box: projected straight down onto it.
    const auto nearest = query.FindNearestPoint({1.0f, 1.5f, 2.0f});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NEAR(nearest->x, 1.0f, 1e-3f);
    EXPECT_NEAR(nearest->y, 0.0f, 0.25f);
    EXPECT_NEAR(nearest->z, 2.0f, 1e-3f);
}

TEST(NavMeshQuery, RaycastStopsAtAWallAndPassesInTheOpen)
{
    auto mesh = BakeOrFail(WallLevel());
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);

    const NavRaycastHit blocked = query.Raycast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(blocked.Hit);
    // The walkable edge keeps the agent radius (0.5) off the wall's face at z = -0.2.
    EXPECT_NEAR(blocked.Position.z, -0.7f, 0.35f);
    // From z = -5 to the walkable edge at -0.7 is 4.3 m.
    EXPECT_NEAR(blocked.Distance, 4.3f, 0.35f);
    // The normal faces back toward the ray's start, along -Z.
    EXPECT_LT(blocked.Normal.z, -0.9f);

    // x = -8 is 2 m past the wall's end, well beyond the agent radius. An unblocked ray reports
    // its target as the position and the full 10 m as the distance.
    const NavRaycastHit open = query.Raycast({-8.0f, 0.0f, -5.0f}, {-8.0f, 0.0f, 5.0f});
    EXPECT_FALSE(open.Hit);
    EXPECT_NEAR(open.Position.z, 5.0f, 1e-3f);
    EXPECT_NEAR(open.Distance, 10.0f, 1e-3f);
}

TEST(NavMeshObstacle, BoxInTheOnlyGapBlocksTheWayAndRemovingItReopensIt)
{
    auto mesh = BakeOrFail(GapLevel(false));
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);
    const glm::vec3 from{0.0f, 0.0f, -5.0f}, to{0.0f, 0.0f, 5.0f};
    const NavPath before = query.FindPath(from, to);
    ASSERT_EQ(before.Status, NavPathStatus::Complete);

    // A crate the width of the gap, standing on the floor.
    const NavObstacleId crate = mesh->AddBoxObstacle({0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.5f});
    ASSERT_FALSE(crate.IsNone());
    // Adding only queues the change; the mesh counts as up to date again after UpdateObstacles.
    EXPECT_FALSE(mesh->ObstaclesUpToDate());
    mesh->UpdateObstacles();
    EXPECT_TRUE(mesh->ObstaclesUpToDate());
    EXPECT_EQ(query.FindPath(from, to).Status, NavPathStatus::Partial);

    EXPECT_TRUE(mesh->RemoveObstacle(crate));
    // The id is dead after the first removal, even though the hole is not closed until the update
    // below.
    EXPECT_FALSE(mesh->RemoveObstacle(crate)) << "a second removal of the same obstacle";
    mesh->UpdateObstacles();
    const NavPath after = query.FindPath(from, to);
    EXPECT_EQ(after.Status, NavPathStatus::Complete);
    // Equal lengths show that the rebuilt floor is whole again and leaves no detour behind.
    EXPECT_NEAR(after.Length(), before.Length(), 0.05f);
    EXPECT_EQ(mesh->ObstacleCount(), 0);
}

TEST(NavMeshObstacle, CylinderObstacleCarvesItsFootprintWithTheAgentRadius)
{
    auto mesh = BakeOrFail(OpenFloor());
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);
    query.SetSearchExtents({0.05f, 1.0f, 0.05f});
    // Establishes that the spot was walkable, so the later misses come from the carving.
    ASSERT_TRUE(query.FindNearestPoint({0.0f, 0.0f, 0.0f}).has_value());

    mesh->AddCylinderObstacle({0.0f, 0.75f, 0.0f}, 1.0f, 1.5f);
    mesh->UpdateObstacles();

    // Radius 1 plus the agent's 0.5: nothing walkable within ~1.5 m of the axis, floor beyond.
    EXPECT_FALSE(query.FindNearestPoint({0.0f, 0.0f, 0.0f}).has_value());
    // 1.2 m lies outside the cylinder itself but inside 1.5 m, even with 0.05 m of search, so this
    // point fails only if the agent radius is added.
    EXPECT_FALSE(query.FindNearestPoint({1.2f, 0.0f, 0.0f}).has_value());
    EXPECT_TRUE(query.FindNearestPoint({2.2f, 0.0f, 0.0f}).has_value());
}

TEST(NavMeshObstacle, YawTurnsTheBoxClockwiseSeenFromAbove)
{
    auto mesh = BakeOrFail(OpenFloor());
    ASSERT_TRUE(mesh);
    NavMeshQuery query(*mesh);
    query.SetSearchExtents({0.05f, 1.0f, 0.05f});

    // A plank 6 m long along its own Z. With yaw 45 its far end lies toward +X+Z.
    mesh->AddBoxObstacle({0.0f, 0.5f, 0.0f}, {0.1f, 0.5f, 3.0f}, 45.0f);
    mesh->UpdateObstacles();

    // d is about 1.77, which puts the points 2.5 m from the centre on the diagonals, inside the
    // plank's half length of 3 m.
    const float d = 2.5f / std::sqrt(2.0f);
    EXPECT_FALSE(query.FindNearestPoint({d, 0.0f, d}).has_value());
    EXPECT_FALSE(query.FindNearestPoint({-d, 0.0f, -d}).has_value());
    // The other diagonal is 2.5 m off the plank's axis, far beyond 0.1 + 0.5. A yaw turning the
    // other way would swap the two pairs of results.
    EXPECT_TRUE(query.FindNearestPoint({-d, 0.0f, d}).has_value());
    EXPECT_TRUE(query.FindNearestPoint({d, 0.0f, -d}).has_value());
}

} // namespace
} // namespace ef
