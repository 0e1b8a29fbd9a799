// Where the bot believes a guard sees: the cone's shape (range ahead within the angle, a
// small circle all round) and walls that hide what lies behind them.
#include <gtest/gtest.h>

#include "game/autoplay/SightMap.h"

namespace {

game::BotGuard Guard() {
    game::BotGuard g;
    g.position = g.eye = {0, 0};
    g.facing = {0, 1};
    g.range = 7;
    g.backRange = 1.5f;
    g.angle = 90;
    return g;
}

TEST(SightMap, TheConeCoversWhatLiesAheadWithinItsAngleAndACircleAllRound) {
    struct Case {
        ef::Vector2 point;
        bool covered;
        const char* why;
    };
    const Case cases[] = {
        {{0, 6.5f}, true, "straight ahead within range"},
        {{0, 7.5f}, false, "ahead beyond range"},
        {{3, 3.5f}, true, "inside the half angle of 45 degrees"},
        {{4, 3.5f}, false, "outside the half angle"},
        {{0, -1.2f}, true, "behind but within the circle all round"},
        {{0, -2.0f}, false, "behind, beyond the circle: where the octopus sneaks up"},
        {{1.8f, -0.2f}, false, "beside, beyond the circle"},
    };
    const game::BotGuard g = Guard();
    for (const Case& c : cases) EXPECT_EQ(g.Covers(c.point), c.covered) << c.why;
    EXPECT_TRUE(g.Covers({0, -2.0f}, 0.6f)) << "a margin widens the circle too";
}

TEST(SightMap, AWallHidesWhatLiesBehindIt) {
    game::FloorGrid grid;
    // A wall across the cone at z = 3 from x = -1 to 1.
    grid.Build({-8, -8}, {8, 8}, game::FloorGrid::Settings{}, [](ef::Vector3 c, float r) {
        const ef::Vector2 p(c.x, c.z), nearest = glm::clamp(p, ef::Vector2(-1, 2.9f), ef::Vector2(1, 3.1f));
        return glm::length(p - nearest) < r;
    });
    game::SightMap sight;
    sight.Update(grid, {Guard()}, 0, 6);
    EXPECT_FALSE(sight.Seen(grid, {0, 5})) << "behind the wall";
    EXPECT_TRUE(sight.Seen(grid, {3.5f, 5})) << "past the wall's end";
    EXPECT_TRUE(sight.Seen(grid, {0, 1.5f})) << "in front of the wall";
    EXPECT_FALSE(sight.Seen(grid, {0, -3})) << "behind the guard";
    const int seenCell = grid.CellOf({3.5f, 5});
    EXPECT_FLOAT_EQ(sight.Cost()[seenCell], 6.0f);
}

}  // namespace
