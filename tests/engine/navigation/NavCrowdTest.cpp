/*
 * Steps a NavCrowd at a fixed rate over small baked levels and checks how its agents move, avoid
 * each other, halt and report their paths. A typical test adds agents, sets destinations and lets
 * Simulate advance time, while a callback keeps the worst value seen in any step, because a brief
 * collision or overshoot would not show in the final state. Tests on open floor share one mesh
 * baked for the whole suite, while those needing walls or obstacles bake their own, so a change to
 * such a mesh stays in its test.
 */
#include "NavTestLevels.h"

#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace ef {
namespace {

using namespace navtest;

constexpr float Step = 1.0f / 60.0f;

// Steps the crowd for `seconds`, calling `each` after every step.
void Simulate(NavCrowd& crowd, float seconds, const std::function<void()>& each = {})
{
    // Rounded, not truncated: a quotient such as 5 * Step / Step could land just under 5 and lose
    // a step. Ten seconds give 600 steps.
    const int steps = static_cast<int>(std::lround(seconds / Step));
    for (int i = 0; i < steps; ++i) {
        crowd.Update(Step);
        // An empty std::function throws when called, so the default argument has to be tested
        // first.
        if (each) {
            each();
        }
    }
}

// Length on the ground plane only. Leaving out y keeps small height differences between the mesh
// and the level from counting as distance.
float Flat(glm::vec3 v) { return std::hypot(v.x, v.z); }

class NavCrowdOpenFloor : public testing::Test {
protected:
    // Baked once and reused by the tests of this fixture. The static raw pointer takes ownership
    // here, and TearDownTestSuite must delete it.
    static void SetUpTestSuite() { _mesh = BakeOrFail(OpenFloor(15.0f)).release(); }
    static void TearDownTestSuite()
    {
        delete _mesh;
        _mesh = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can dereference
    // _mesh without checking it again.
    void SetUp() override { ASSERT_TRUE(_mesh); }

    static NavMesh* _mesh;
};
NavMesh* NavCrowdOpenFloor::_mesh = nullptr;

TEST_F(NavCrowdOpenFloor, AgentsWalkingHeadOnPassWithoutTouching)
{
    NavCrowd crowd(*_mesh);
    const NavAgentId a = crowd.AddAgent({-8.0f, 0.0f, 0.0f});
    const NavAgentId b = crowd.AddAgent({8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd.SetDestination(a, {8.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(crowd.SetDestination(b, {-8.0f, 0.0f, 0.0f}));

    float closest = std::numeric_limits<float>::max();
    // Sampled after every step, because the agents are nearest for only a moment while passing; at
    // the end they stand 16 m apart.
    Simulate(crowd, 10.0f, [&] { closest = std::min(closest, Flat(crowd.Position(a) - crowd.Position(b))); });

    EXPECT_GT(closest, 0.95f) << "radii 0.5 + 0.5";
    EXPECT_LT(Flat(crowd.Position(a) - glm::vec3(8.0f, 0.0f, 0.0f)), 0.2f);
    EXPECT_LT(Flat(crowd.Position(b) - glm::vec3(-8.0f, 0.0f, 0.0f)), 0.2f);
}

TEST_F(NavCrowdOpenFloor, LessImportantAgentGivesWayMore)
{
    NavCrowd crowd(*_mesh);
    NavAgentParams important, minor;
    // A lower number means more important: the agent with 5 should hold its line while the one
    // with 95 goes around.
    important.AvoidancePriority = 5;
    minor.AvoidancePriority = 95;
    const NavAgentId a = crowd.AddAgent({-8.0f, 0.0f, 0.0f}, important);
    const NavAgentId b = crowd.AddAgent({8.0f, 0.0f, 0.0f}, minor);
    crowd.SetDestination(a, {8.0f, 0.0f, 0.0f});
    crowd.SetDestination(b, {-8.0f, 0.0f, 0.0f});

    float swerveA = 0.0f, swerveB = 0.0f;
    Simulate(crowd, 10.0f, [&] {
        // Both routes run along z = 0, so the largest absolute z is how far an agent was pushed
        // off its straight line.
        swerveA = std::max(swerveA, std::abs(crowd.Position(a).z));
        swerveB = std::max(swerveB, std::abs(crowd.Position(b).z));
    });

    EXPECT_GT(swerveB, 1.5f * swerveA) << "important " << swerveA << " m, minor " << swerveB << " m";
}

TEST_F(NavCrowdOpenFloor, StopsAtTheStoppingDistance)
{
    struct Case {
        float StoppingDistance;
        bool KeepsPath; // halted short of the end the path stays; at the end it is dropped
    };
    for (const Case c : {Case{0.0f, false}, Case{1.5f, true}, Case{4.0f, true}}) {
        SCOPED_TRACE(c.StoppingDistance);
        NavCrowd crowd(*_mesh);
        NavAgentParams params;
        params.StoppingDistance = c.StoppingDistance;
        const NavAgentId agent = crowd.AddAgent({-8.0f, 0.0f, 0.0f}, params);
        const glm::vec3 goal{8.0f, 0.0f, 0.0f};
        crowd.SetDestination(agent, goal);

        float overshoot = 0.0f;
        // The agent walks along +X, so its halting point is goal.x less the stopping distance, for
        // example 8 - 1.5 = 6.5. The difference is negative on the way there and turns positive
        // only once that point is passed.
        Simulate(crowd, 9.0f, [&] { overshoot = std::max(overshoot, crowd.Position(agent).x - (goal.x - c.StoppingDistance)); });

        EXPECT_NEAR(Flat(goal - crowd.Position(agent)), c.StoppingDistance, 0.1f);
        EXPECT_LT(overshoot, 0.1f) << "it braked too late";
        EXPECT_LT(Flat(crowd.Velocity(agent)), 0.05f);
        EXPECT_EQ(crowd.HasPath(agent), c.KeepsPath);
        EXPECT_LE(crowd.RemainingDistance(agent), c.StoppingDistance + 0.05f);
        // Halting short on purpose still counts as a complete path; the status tells whether the
        // goal can be reached, not whether the agent stands on it.
        EXPECT_EQ(crowd.PathStatus(agent), NavPathStatus::Complete);
    }
}

TEST_F(NavCrowdOpenFloor, ChaserReissuingItsDestinationEveryFrameStillHaltsAtTheStoppingDistance)
{
    NavCrowd crowd(*_mesh);
    NavAgentParams params;
    params.Speed = 5.0f;
    params.StoppingDistance = 1.2f;
    const NavAgentId chaser = crowd.AddAgent({-8.0f, 0.0f, 0.0f}, params);

    // The target walks slowly away along +X, then stands; the chaser asks for it whenever no
    // path is being computed, as a chase does.
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    float closest = std::numeric_limits<float>::max();
    // Written out instead of using Simulate, because the target has to move and the destination be
    // set before each step. The target walks 2 m in the first 120 steps and then stands for six
    // seconds.
    for (int i = 0; i < 8 * 60; ++i) {
        if (i < 120) {
            target.x += 1.0f * Step;
        }
        if (!crowd.PathPending(chaser)) {
            // This goes on after the chaser has halted, so a new request for the same point must
            // not set it walking again inside the stopping distance.
            crowd.SetDestination(chaser, target);
        }
        crowd.Update(Step);
        closest = std::min(closest, Flat(target - crowd.Position(chaser)));
    }

    EXPECT_GT(closest, 1.1f) << "it ran into the target";
    EXPECT_NEAR(Flat(target - crowd.Position(chaser)), 1.2f, 0.1f);
    EXPECT_LT(Flat(crowd.Velocity(chaser)), 0.05f);
}

TEST_F(NavCrowdOpenFloor, PathIsPendingUntilTheCrowdStepsThenAvailable)
{
    NavCrowd crowd(*_mesh);
    const NavAgentId agent = crowd.AddAgent({-8.0f, 0.0f, 0.0f});
    EXPECT_FALSE(crowd.HasPath(agent));
    // Without a path the remaining distance is 0, while a pending one reports infinity. Code that
    // compares it with a stopping distance therefore won't take a path still being computed for an
    // arrival, but must check HasPath to tell arrival from idleness.
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);

    ASSERT_TRUE(crowd.SetDestination(agent, {8.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(crowd.PathPending(agent));
    EXPECT_TRUE(std::isinf(crowd.RemainingDistance(agent)));

    Simulate(crowd, 5 * Step);
    EXPECT_FALSE(crowd.PathPending(agent));
    EXPECT_TRUE(crowd.HasPath(agent));
    // Nothing stands in the way on open floor, so the path is a straight line and its length
    // equals the flat distance to the goal.
    EXPECT_NEAR(crowd.RemainingDistance(agent), Flat(glm::vec3(8.0f, 0.0f, 3.0f) - crowd.Position(agent)), 0.05f);
    EXPECT_GT(crowd.Velocity(agent).x, 0.0f);

    crowd.ResetPath(agent);
    // Both flags are checked before another step runs: the reset takes effect at once, whereas the
    // speed needs time to fall off.
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_FALSE(crowd.PathPending(agent));
    Simulate(crowd, 2.0f);
    EXPECT_LT(Flat(crowd.Velocity(agent)), 0.01f) << "still walking after the path was reset";
}

TEST_F(NavCrowdOpenFloor, StoppedAgentHaltsOnItsPathAndGoesOnWhenReleased)
{
    NavCrowd crowd(*_mesh);
    const NavAgentId agent = crowd.AddAgent({-8.0f, 0.0f, 0.0f});
    crowd.SetDestination(agent, {8.0f, 0.0f, 0.0f});
    Simulate(crowd, 1.0f);

    crowd.SetStopped(agent, true);
    EXPECT_TRUE(crowd.IsStopped(agent));
    // The first second is for braking. The position is recorded only afterwards, so the next
    // second measures drift and not the braking distance.
    Simulate(crowd, 1.0f);
    const glm::vec3 halted = crowd.Position(agent);
    Simulate(crowd, 1.0f);
    EXPECT_LT(Flat(crowd.Position(agent) - halted), 0.01f);
    EXPECT_TRUE(crowd.HasPath(agent));

    crowd.SetStopped(agent, false);
    Simulate(crowd, 6.0f);
    EXPECT_LT(Flat(crowd.Position(agent) - glm::vec3(8.0f, 0.0f, 0.0f)), 0.2f);
}

// Walkers cross a group of guards who stand still on a path (stopped), without one (arrived or
// reset) or with no speed, while some of them stop and go again: skipping the avoidance of the
// ones standing still must leave every step as the full sampling has it, bit for bit.
TEST_F(NavCrowdOpenFloor, SkippingTheAvoidanceOfAgentsStandingStillChangesNoStep)
{
    // Runs the whole scenario once, appends each agent's state after every step to the trace, and
    // returns the sample count of the last step. Nothing in it is random, so two runs differ only
    // in the setting.
    auto run = [](bool sampleIdle, std::vector<float>& trace) {
        NavCrowdSettings settings;
        settings.SampleIdleAgents = sampleIdle;
        NavCrowd crowd(*_mesh, settings);
        std::vector<NavAgentId> agents;
        for (int i = 0; i < 12; ++i) {
            NavAgentParams params;
            params.AngularSpeed = 120.0f;
            params.AvoidancePriority = i * 8;
            params.StoppingDistance = i % 3 == 0 ? 0.5f : 0.0f;
            // The last agent has no speed at all, so it stands still although it has a
            // destination.
            params.Speed = i == 11 ? 0.0f : 3.5f;
            const float across = -3.0f + 0.6f * static_cast<float>(i);
            // Odd agents walk from x = -9 to 9 and even ones shuffle about near x = 0. The goal's
            // z is mirrored, so the routes cross in the middle instead of running side by side.
            agents.push_back(crowd.AddAgent({i % 2 ? -9.0f : 0.0f, 0.0f, across}, params));
            crowd.SetDestination(agents.back(), {i % 2 ? 9.0f : 0.4f, 0.0f, -across});
        }
        for (int step = 0; step < 600; ++step) {
            if (step % 90 == 30) {
                // The index runs through the even agents: step 30 stops agent 0, step 120 agent 2,
                // step 210 agent 4. Each is released 45 steps later, except that agent 0, stopped
                // again at step 570, is still held when the loop ends at 600.
                crowd.SetStopped(agents[static_cast<std::size_t>(step / 90 * 2 % 12)], true);
            }
            if (step % 90 == 75) {
                crowd.SetStopped(agents[static_cast<std::size_t>(step / 90 * 2 % 12)], false);
            }
            if (step == 200) {
                // Agent 4 loses its path ten steps before it is stopped, which also covers an
                // agent that is stopped without a path.
                crowd.ResetPath(agents[4]);
            }
            crowd.Update(Step);
            for (const NavAgentId id : agents) {
                const glm::vec3 p = crowd.Position(id);
                const glm::vec3 v = crowd.Velocity(id);
                // Seven values per agent and twelve agents make 84 values a step. The failure
                // message below divides by these numbers, so they must change together.
                trace.insert(trace.end(), {p.x, p.y, p.z, v.x, v.y, v.z, crowd.Yaw(id)});
            }
        }
        return crowd.DetourCrowd()->getVelocitySampleCount();
    };
    std::vector<float> sampled, skipped;
    const int samplesOfTheLastStepFull = run(true, sampled);
    const int samplesOfTheLastStepSkipping = run(false, skipped);

    ASSERT_EQ(sampled.size(), skipped.size());
    for (std::size_t i = 0; i < sampled.size(); ++i) {
        // Comparing bits is stricter than comparing floats, for which 0.0 and -0.0 are equal. A
        // tiny difference would also grow over later steps as agents react to each other.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(sampled[i]), std::bit_cast<std::uint32_t>(skipped[i]))
            << "value " << i % 7 << " of agent " << i / 7 % 12 << ", step " << i / 84;
    }
    // Equal traces alone would also pass if the setting did nothing; the lower count shows that
    // sampling really was skipped.
    EXPECT_LT(samplesOfTheLastStepSkipping, samplesOfTheLastStepFull) << "nobody stood still at the end";
}

TEST_F(NavCrowdOpenFloor, YawTurnsTowardTheVelocityAtTheAngularSpeed)
{
    NavCrowd crowd(*_mesh);
    NavAgentParams params;
    params.AngularSpeed = 90.0f;
    const NavAgentId agent = crowd.AddAgent({0.0f, 0.0f, 0.0f}, params, 0.0f);
    crowd.SetDestination(agent, {10.0f, 0.0f, 0.0f}); // along +X: yaw 90

    float fastestTurn = 0.0f;
    float previous = crowd.Yaw(agent);
    Simulate(crowd, 2.0f, [&] {
        // Degrees per step divided by the step length give degrees per second. The turn from 0 to
        // 90 doesn't cross the wrap, so a plain difference will do. The division multiplies
        // rounding by 60, hence the margin of 0.5 below.
        fastestTurn = std::max(fastestTurn, std::abs(crowd.Yaw(agent) - previous) / Step);
        previous = crowd.Yaw(agent);
    });

    EXPECT_NEAR(crowd.Yaw(agent), 90.0f, 1.0f);
    EXPECT_LE(fastestTurn, 90.0f + 0.5f);
}

TEST_F(NavCrowdOpenFloor, OwnerDrivenAgentFollowsPushedPositionsAndKeepsItsPath)
{
    NavCrowd crowd(*_mesh);
    NavAgentParams params;
    // With this off the owner moves its own node and reports back through SetNextPosition; the
    // crowd still simulates the agent, as the final walk to the goal shows.
    params.UpdatePosition = false;
    const NavAgentId agent = crowd.AddAgent({-8.0f, 0.0f, 0.0f}, params);
    crowd.SetDestination(agent, {8.0f, 0.0f, 0.0f});
    Simulate(crowd, 1.0f);
    EXPECT_FALSE(crowd.Params(agent).UpdatePosition);

    // The owner's node lags a little to the side; it pushes that position back.
    const glm::vec3 node = crowd.Position(agent) + glm::vec3(-0.2f, 0.0f, 0.5f);
    ASSERT_TRUE(crowd.SetNextPosition(agent, node));
    EXPECT_LT(glm::distance(crowd.Position(agent), node), 0.05f);
    EXPECT_TRUE(crowd.HasPath(agent));

    // Pushed past the edge of the mesh it stays on it.
    ASSERT_TRUE(crowd.SetNextPosition(agent, crowd.Position(agent) + glm::vec3(0.0f, 0.0f, -30.0f)));
    // Taken literally, the push would put the agent near z = -29.5. It is held on the mesh
    // instead, and the call still reports success.
    EXPECT_GT(crowd.Position(agent).z, -15.0f);
    EXPECT_TRUE(crowd.IsOnNavMesh(agent));

    Simulate(crowd, 10.0f);
    EXPECT_LT(Flat(crowd.Position(agent) - glm::vec3(8.0f, 0.0f, 0.0f)), 0.2f);
}

TEST_F(NavCrowdOpenFloor, StaleHandlesDoNothing)
{
    NavCrowd crowd(*_mesh);
    const NavAgentId first = crowd.AddAgent({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd.RemoveAgent(first));
    const NavAgentId second = crowd.AddAgent({3.0f, 0.0f, 0.0f});
    // The two handles share an index, so the index alone can't tell them apart; the checks below
    // need the rest of the handle to do so.
    ASSERT_EQ(second.Index, first.Index) << "the slot is reused";

    EXPECT_FALSE(crowd.IsValid(first));
    EXPECT_FALSE(crowd.RemoveAgent(first));
    EXPECT_FALSE(crowd.SetDestination(first, {5.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(crowd.Warp(first, {-5.0f, 0.0f, 0.0f}));
    // Had SetDestination gone by index only, the second agent would now have a path pending;
    // likewise Warp would have moved it from x = 3.
    EXPECT_FALSE(crowd.PathPending(second)) << "the stale call reached the new agent";
    EXPECT_NEAR(crowd.Position(second).x, 3.0f, 1e-3f);
    EXPECT_EQ(crowd.AgentCount(), 1);
    EXPECT_FALSE(crowd.IsValid(NavAgentId{}));
}

TEST(NavCrowd, WarpTeleportsPastAWallWithoutAPath)
{
    auto mesh = BakeOrFail(WallLevel());
    ASSERT_TRUE(mesh);
    NavCrowd crowd(*mesh);
    const NavAgentId agent = crowd.AddAgent({0.0f, 0.0f, -5.0f});
    crowd.SetDestination(agent, {0.0f, 0.0f, -9.0f});
    Simulate(crowd, 0.5f);
    // The agent has to be moving here, or the check for zero velocity after the warp would prove
    // nothing.
    ASSERT_GT(Flat(crowd.Velocity(agent)), 0.5f);

    const glm::vec3 target{0.0f, 0.0f, 5.0f}; // behind the wall
    ASSERT_TRUE(crowd.Warp(agent, target));
    EXPECT_LT(Flat(crowd.Position(agent) - target), 0.05f);
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_FALSE(crowd.PathPending(agent));
    EXPECT_EQ(crowd.Velocity(agent), glm::vec3(0.0f));

    // A second of simulation shows that the old destination is gone too, and not merely hidden
    // from HasPath.
    Simulate(crowd, 1.0f);
    EXPECT_LT(Flat(crowd.Position(agent) - target), 0.05f) << "it walked after the warp";

    EXPECT_FALSE(crowd.Warp(agent, {50.0f, 0.0f, 50.0f})) << "no mesh there";
    EXPECT_LT(Flat(crowd.Position(agent) - target), 0.05f);
}

TEST(NavCrowd, UnreachableDestinationIsPartialAndTheAgentStopsAtTheWall)
{
    auto mesh = BakeOrFail(EnclosedRoomLevel());
    ASSERT_TRUE(mesh);
    NavCrowd crowd(*mesh);
    const NavAgentId agent = crowd.AddAgent({-5.0f, 0.0f, -5.0f});
    ASSERT_TRUE(crowd.SetDestination(agent, EnclosedRoomCentre));

    Simulate(crowd, 12.0f);

    EXPECT_EQ(crowd.PathStatus(agent), NavPathStatus::Partial);
    const glm::vec3 p = crowd.Position(agent);
    // Being outside the square from 3.3 to 8.7 on either axis is enough to be outside the room.
    EXPECT_TRUE(p.x < 3.3f || p.x > 8.7f || p.z < 3.3f || p.z > 8.7f) << "inside the closed room";
    EXPECT_LT(glm::distance(p, EnclosedRoomCentre), 4.5f) << "it did not get close";
    EXPECT_LT(Flat(crowd.Velocity(agent)), 0.05f);

    // A destination off the mesh is refused, yet the call still has an effect: the earlier partial
    // path is dropped and the status becomes Invalid.
    EXPECT_FALSE(crowd.SetDestination(agent, {60.0f, 0.0f, 0.0f}));
    EXPECT_EQ(crowd.PathStatus(agent), NavPathStatus::Invalid);
    EXPECT_FALSE(crowd.HasPath(agent));
}

TEST(NavCrowd, ObstacleDroppedInTheGapAheadSendsTheAgentRoundTheOtherWay)
{
    auto mesh = BakeOrFail(GapLevel(true));
    ASSERT_TRUE(mesh);
    NavCrowd crowd(*mesh);
    const NavAgentId agent = crowd.AddAgent({0.0f, 0.0f, -6.0f});
    const glm::vec3 goal{0.0f, 0.0f, 6.0f};
    crowd.SetDestination(agent, goal);
    Simulate(crowd, 0.5f);
    // The obstacle has to appear while the agent is still on its way to the gap at z = 0;
    // otherwise the test would not exercise replanning.
    ASSERT_LT(crowd.Position(agent).z, -2.0f) << "too late to block its way";

    const NavObstacleId shelf = mesh->AddBoxObstacle({0.0f, 1.0f, 0.0f}, {1.2f, 1.0f, 0.4f});
    ASSERT_FALSE(shelf.IsNone());
    // Applied before the next crowd step, so the agent already holds a path through the gap when
    // the mesh changes under it.
    mesh->UpdateObstacles();

    bool crossedNearGap = false;
    glm::vec3 last = crowd.Position(agent);
    Simulate(crowd, 20.0f, [&] {
        const glm::vec3 now = crowd.Position(agent);
        // A change in the sign of z between two steps means the line of the gap was crossed, and x
        // tells where. Crossing farther out than 3 m is the detour the test wants.
        crossedNearGap |= (last.z < 0.0f) != (now.z < 0.0f) && std::abs(now.x) < 3.0f;
        last = now;
    });

    EXPECT_FALSE(crossedNearGap);
    EXPECT_LT(Flat(crowd.Position(agent) - goal), 0.2f) << "it never got there";
}

} // namespace
} // namespace ef
