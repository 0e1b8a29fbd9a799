// The bot's floor plan: crawls found round walls and through doorways, never into an
// obstacle's clearance, nothing when the way is shut, and detours round costly (seen)
// floor only when they are worth it. Grids are built over stand-in obstacles, so the
// cases need no scene.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "game/autoplay/FloorGrid.h"

namespace {

using game::FloorGrid;

/// Axis-aligned walls on the floor plane, each (min, max) in x and z.
struct Walls {
    std::vector<std::pair<ef::Vector2, ef::Vector2>> boxes;
    /// The head's sphere at `centre` touches a wall.
    bool operator()(ef::Vector3 centre, float radius) const {
        for (auto& [lo, hi] : boxes) {
            const ef::Vector2 p(centre.x, centre.z);
            const ef::Vector2 nearest = glm::clamp(p, lo, hi);
            if (glm::length(p - nearest) < radius) return true;
        }
        return false;
    }
};

FloorGrid Grid(const Walls& walls) {
    FloorGrid grid;
    grid.Build({-5, -5}, {5, 5}, FloorGrid::Settings{}, walls);
    return grid;
}

/// Every sample of the path lies on free floor.
void ExpectFree(const FloorGrid& grid, const std::vector<ef::Vector2>& path) {
    for (size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(grid.ClearLine(path[i - 1], path[i])) << "leg " << i;
}

TEST(FloorGrid, ACrawlGoesRoundAWallThroughItsDoorwayAndKeepsClearOfIt) {
    // A wall across the room at z = 0 with a 1.6 m doorway between x = 2.2 and 3.8.
    Walls walls{{{{-5, -0.2f}, {2.2f, 0.2f}}, {{3.8f, -0.2f}, {5, 0.2f}}}};
    FloorGrid grid = Grid(walls);
    const std::vector<ef::Vector2> path = grid.FindPath({-2, -3}, {-2, 3}, 0.3f);
    ASSERT_GE(path.size(), 3u);
    ExpectFree(grid, path);
    EXPECT_GT(FloorGrid::Length(path), 9.0f) << "the straight way is 6 m through the wall; the doorway is 4 m aside";
    EXPECT_LE(glm::length(path.back() - ef::Vector2(-2, 3)), 0.3f);
    bool throughDoorway = false;
    for (size_t i = 1; i < path.size(); ++i) {
        const ef::Vector2 a = path[i - 1], b = path[i];
        if ((a.y < 0) != (b.y < 0)) {
            const float x = a.x + (b.x - a.x) * (0 - a.y) / (b.y - a.y);
            throughDoorway = x > 2.2f + 0.45f && x < 3.8f - 0.45f;
        }
    }
    EXPECT_TRUE(throughDoorway) << "it crosses the wall's line only inside the doorway, clear of its sides";
}

TEST(FloorGrid, NoCrawlWhenTheWayIsShutOrTheGoalInsideAWall) {
    Walls shut{{{{-5, -0.2f}, {5, 0.2f}}}};
    FloorGrid grid = Grid(shut);
    EXPECT_TRUE(grid.FindPath({0, -3}, {0, 3}, 0.3f).empty());
    EXPECT_TRUE(grid.FindPath({0, -3}, {0, 0}, 0.1f).empty()) << "the goal lies in the wall";
    EXPECT_FALSE(grid.FindPath({0, -3}, {0, 0}, 1.0f).empty()) << "but free floor within reach of it will do";
}

TEST(FloorGrid, CostlyFloorIsGoneRoundWhenTheDetourIsWorthIt) {
    FloorGrid grid = Grid({});
    // A costly patch (a guard's cone) on the straight line between the two points.
    std::vector<float> cost(grid.CellCount(), 0.0f);
    auto inPatch = [](ef::Vector2 p) { return std::abs(p.x) < 1.0f && std::abs(p.y) < 1.0f; };
    for (int c = 0; c < grid.CellCount(); ++c)
        if (inPatch(grid.CentreOf(c))) cost[c] = 6.0f;

    const std::vector<ef::Vector2> free = grid.FindPath({0, -4}, {0, 4}, 0.2f);
    EXPECT_EQ(free.size(), 2u) << "open floor: one straight leg";
    const std::vector<ef::Vector2> round = grid.FindPath({0, -4}, {0, 4}, 0.2f, cost);
    ASSERT_GE(round.size(), 3u);
    for (size_t i = 1; i < round.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f) EXPECT_FALSE(inPatch(round[i - 1] + (round[i] - round[i - 1]) * t));
    EXPECT_LT(grid.Cost(round, cost), grid.Cost(free, cost));

    // A band across the whole room cannot be gone round: the crawl crosses it the short way.
    for (int c = 0; c < grid.CellCount(); ++c) cost[c] = std::abs(grid.CentreOf(c).y) < 1.0f ? 6.0f : 0.0f;
    EXPECT_LT(FloorGrid::Length(grid.FindPath({0, -4}, {0, 4}, 0.2f, cost)), 8.3f);
}

TEST(FloorGrid, AHeadPressedIntoAWallsClearanceStillFindsItsWayOut) {
    Walls walls{{{{-5, 1.0f}, {5, 1.4f}}}};
    FloorGrid grid = Grid(walls);
    const ef::Vector2 head(0, 0.7f);  // 0.3 m from the wall: inside the clearance
    ASSERT_TRUE(grid.Blocked(grid.CellOf(head)));
    const std::vector<ef::Vector2> path = grid.FindPath(head, {0, -3}, 0.3f);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), head);
}

TEST(FloorGrid, AGlassPaneBlocksTheCrawlButASearchThroughItFindsTheShortWayAndWhereItMeetsTheGlass) {
    // A wall across the room at z = 0: a doorway at its far west end, a pane of glass
    // in its middle (x from -1 to 1).
    auto box = [](ef::Vector2 lo, ef::Vector2 hi) {
        game::ObstacleBox b;
        b.centre = ef::Vector3((lo.x + hi.x) / 2, 0.6f, (lo.y + hi.y) / 2);
        b.half = ef::Vector3((hi.x - lo.x) / 2, 0.6f, (hi.y - lo.y) / 2);
        return b;
    };
    const std::vector<game::ObstacleBox> walls{box({-6, -6}, {6, -5.8f}), box({-6, 5.8f}, {6, 6}),
                                               box({-6, -6}, {-5.8f, 6}), box({5.8f, -6}, {6, 6}),
                                               box({-3.6f, -0.1f}, {-1, 0.1f}), box({1, -0.1f}, {6, 0.1f})};
    const std::vector<game::ObstacleBox> glass{box({-1, -0.06f}, {1, 0.06f})};
    FloorGrid grid;
    grid.Build(walls, glass, FloorGrid::Settings{});
    ASSERT_TRUE(grid.HasBreakables());
    const int pane = grid.CellOf({0, 0});
    EXPECT_TRUE(grid.Blocked(pane) && grid.Breakable(pane) && !grid.Walled(pane)) << "blocks the head, not the sight";
    EXPECT_FALSE(grid.Breakable(grid.CellOf({2, 0}))) << "the wall beside it stays a wall";

    const ef::Vector2 from(0, -3), to(0, 3);
    const std::vector<ef::Vector2> round = grid.FindPath(from, to, 0.3f);
    ASSERT_FALSE(round.empty());
    ExpectFree(grid, round);
    EXPECT_GT(FloorGrid::Length(round), 10.0f) << "whole, the glass sends the crawl round by the doorway";
    EXPECT_FALSE(grid.FirstBreakable(round));

    const std::vector<ef::Vector2> through = grid.FindPath(from, to, 0.3f, {}, FloorGrid::Passage::ThroughBreakables);
    ASSERT_FALSE(through.empty());
    EXPECT_LT(FloorGrid::Length(through), 6.5f) << "through the glass it is the straight way";
    const std::optional<ef::Vector2> meets = grid.FirstBreakable(through);
    ASSERT_TRUE(meets);
    EXPECT_NEAR(meets->y, -0.06f - FloorGrid::Settings{}.clearance, grid.CellSize()) << "where the head meets the glass";
    EXPECT_LT(std::abs(meets->x), 1.0f);

    grid.Build(walls, {}, FloorGrid::Settings{});
    EXPECT_FALSE(grid.Blocked(pane)) << "once broken the pane leaves an open gap";
    EXPECT_FALSE(grid.HasBreakables());
}

}  // namespace

namespace {

TEST(FloorGrid, TheScenesObstaclesBlockWhereTheirCollidersStandTurnedAndScaled) {
    ef::Engine engine;
    auto box = [](const char* name, ef::Vector3 at, float yaw, ef::Vector3 scale, int layer, bool trigger) {
        ef::GameObject* go = ef::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetRotation(ef::Math::Euler(0, yaw, 0));
        go->GetTransform()->SetLocalScale(scale);
        go->SetLayer(layer);
        go->AddComponent<ef::BoxCollider>()->SetIsTrigger(trigger);
    };
    // A wall 4 m long and 0.2 m thick, turned 90 degrees so it runs along z at x = 1.
    box("Wall", {1, 0.6f, 0}, 90, {4, 1.2f, 0.2f}, 6, false);
    box("Floor", {0, -0.1f, 0}, 0, {10, 0.2f, 10}, 0, false);  // not an obstacle layer
    box("Room Trigger", {-0.5f, 0.5f, -1}, 0, {1, 1, 1}, 6, true);  // a trigger stops nothing
    FloorGrid grid;
    grid.BuildFromScene(FloorGrid::Settings{});
    auto blocked = [&](float x, float z) { return grid.Blocked(grid.CellOf({x, z})); };
    EXPECT_TRUE(blocked(1, 1.9f)) << "on the wall";
    EXPECT_TRUE(blocked(0.7f, 0)) << "within the head's clearance of its side";
    EXPECT_FALSE(blocked(0.4f, 0)) << "beyond the clearance, on the floor";
    EXPECT_FALSE(blocked(1, 2.6f)) << "past its end";
    EXPECT_FALSE(blocked(-0.5f, -1)) << "the trigger";
    EXPECT_TRUE(blocked(-1.5f, 0)) << "the plan ends 2 m beyond the outermost obstacle: no floor to crawl";
}

}  // namespace
