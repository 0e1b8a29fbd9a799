/*
 * Runs NavMeshAgent components in a scene and checks that each scene node and its simulated agent
 * in the crowd stay in step. Install provides the level's mesh, MakeAgent a node with an agent,
 * and Run advances frames, during which the crowd's position is written to the node or a node
 * moved by the game carries the agent along. The tests also cover switching that link off,
 * warping, cloning, and agents that outlive or precede the mesh they walk on.
 */
#include "NavSceneFixture.h"

#include <algorithm>
#include <limits>

namespace ef {
namespace {

using namespace navtest;

// Yaw 0 faces +Z and 90 faces +X, so x comes first in atan2: a forward of (1, 0, 0) gives 90. The
// result lies between -180 and 180.
float NodeYaw(const Transform& t)
{
    const Vector3 f = t.Forward();
    return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

using NavMeshAgentTest = NavScene;

TEST_F(NavMeshAgentTest, WalksRoundAWallToItsDestinationWithItsNodeFollowing)
{
    Install(WallLevel());
    NavMeshAgent* agent = MakeAgent({0.0f, 0.0f, -5.0f});
    Transform& node = *agent->GetTransform();
    const glm::vec3 goal{0.0f, 0.0f, 5.0f};
    ASSERT_TRUE(agent->SetDestination(goal));

    float nodeLag = 0.0f, widest = 0.0f;
    bool crossedWall = false;
    glm::vec3 last = node.GetPosition();
    Run(12.0f, [&] {
        const glm::vec3 now = node.GetPosition();
        // Taken each frame and expected to be exactly 0: the node receives the simulated position
        // in the same frame, not a smoothed or late copy.
        nodeLag = std::max(nodeLag, glm::distance(now, agent->GetNextPosition()));
        // Tests the segment between two frames and not just the points, so a jump across the thin
        // wall would be noticed as well.
        crossedWall |= SegmentCrossesRect(last, now, -6.2f, -0.4f, 6.2f, 0.4f);
        widest = std::max(widest, std::abs(now.x));
        last = now;
    });

    EXPECT_EQ(nodeLag, 0.0f) << "the node did not follow the simulated agent";
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 6.0f) << "it did not go round the wall's end";
    EXPECT_LT(Flat(node.GetPosition() - goal), 0.2f);
    EXPECT_NEAR(node.GetPosition().y, 0.0f, 0.02f) << "it hovers above the floor";
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetRemainingDistance(), 0.0f);
    // The two headings may use different ranges, such as -90 and 270, so they are compared by the
    // shortest turn.
    EXPECT_NEAR(Math::DeltaAngle(NodeYaw(node), Crowd().Yaw(agent->GetAgentId())), 0.0f, 0.1f)
        << "the node's heading did not follow the agent's";
}

TEST_F(NavMeshAgentTest, WithUpdatePositionOffTheNodeStaysWhileTheAgentAdvances)
{
    Install(OpenFloor());
    NavMeshAgent* agent = MakeAgent({0.0f, 0.0f, 0.0f});
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    Transform& node = *agent->GetTransform();
    agent->SetDestination({8.0f, 0.0f, 0.0f});

    Run(1.0f);

    // Exact equality, because with both updates off nothing may write to the node, not even a
    // rounded copy of its own values.
    EXPECT_EQ(node.GetPosition(), glm::vec3(0.0f));
    EXPECT_EQ(node.GetRotation(), QuaternionIdentity);
    EXPECT_GT(agent->GetNextPosition().x, 1.5f);
    EXPECT_GT(agent->GetVelocity().x, 1.0f);
    EXPECT_GT(agent->GetDesiredVelocity().x, 1.0f);

    // The game follows the agent halfway; its own moves do not drag the agent back.
    const float simulatedX = agent->GetNextPosition().x;
    // Puts the node well behind the agent. Were the node still read back, the agent would fall to
    // half its x and the next check would fail.
    node.SetPosition({0.5f * simulatedX, 0.0f, 0.0f});
    Run(FrameSeconds);
    EXPECT_GT(agent->GetNextPosition().x, simulatedX);

    // Handing the node back makes it jump to the simulated position.
    agent->SetUpdatePosition(true);
    Run(FrameSeconds);
    EXPECT_EQ(node.GetPosition(), agent->GetNextPosition());
}

TEST_F(NavMeshAgentTest, HaltsAtItsStoppingDistance)
{
    Install(OpenFloor());
    const glm::vec3 goal{4.0f, 0.0f, 0.0f};
    for (float stopping : {0.0f, 1.2f, 3.0f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent* agent = MakeAgent({-5.0f, 0.0f, 0.0f});
        agent->SetStoppingDistance(stopping);
        agent->SetDestination(goal);

        Run(6.0f);

        EXPECT_NEAR(Flat(agent->GetTransform()->GetPosition() - goal), stopping, 0.2f);
        EXPECT_LT(Flat(agent->GetVelocity()), 0.05f);
        EXPECT_EQ(agent->HasPath(), stopping > 0.0f) << "halted short of the end, it keeps its path";
        Object::Destroy(agent->GetGameObject());
        // One frame passes after the destroy so that the old agent is gone before the next one
        // sets out; left standing near the goal, it would be in the way.
        Run(FrameSeconds);
    }
}

TEST_F(NavMeshAgentTest, WarpMovesAgentAndNodeAtOnceAndDropsThePath)
{
    Install(WallLevel());
    NavMeshAgent* agent = MakeAgent({0.0f, 0.0f, -5.0f});
    Transform& node = *agent->GetTransform();
    agent->SetDestination({0.0f, 0.0f, -9.0f});
    Run(0.5f);
    ASSERT_TRUE(agent->HasPath());

    const glm::vec3 behindWall{0.0f, 0.0f, 5.0f};
    ASSERT_TRUE(agent->Warp(behindWall));
    // Checked with no Run in between: Warp itself has to move the node, not the next frame's
    // update.
    EXPECT_LT(Flat(node.GetPosition() - behindWall), 0.05f) << "the node waited for the next frame";
    EXPECT_FALSE(agent->HasPath());
    Run(1.0f);
    EXPECT_LT(Flat(node.GetPosition() - behindWall), 0.05f) << "it walked on after the warp";

    EXPECT_FALSE(agent->Warp({50.0f, 0.0f, 50.0f})) << "no mesh there";
    EXPECT_LT(Flat(node.GetPosition() - behindWall), 0.05f);
}

TEST_F(NavMeshAgentTest, UnreachableDestinationIsPartialAndOneOffTheMeshInvalid)
{
    Install(EnclosedRoomLevel());
    NavMeshAgent* agent = MakeAgent({-5.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent->SetDestination(EnclosedRoomCentre));

    Run(12.0f);

    EXPECT_EQ(agent->GetPathStatus(), NavPathStatus::Partial);
    const glm::vec3 p = agent->GetTransform()->GetPosition();
    EXPECT_TRUE(p.x < 3.3f || p.x > 8.7f || p.z < 3.3f || p.z > 8.7f) << "inside the closed room";

    EXPECT_FALSE(agent->SetDestination({60.0f, 0.0f, 0.0f}));
    // The refused request replaces the partial result of the earlier one, so neither a path nor a
    // pending search may be left over.
    EXPECT_EQ(agent->GetPathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
}

TEST_F(NavMeshAgentTest, NodeMovedByTheGameCarriesTheAgentAndATeleportKeepsItsErrand)
{
    Install(OpenFloor());
    NavMeshAgent* agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    Transform& node = *agent->GetTransform();
    const glm::vec3 goal{6.0f, 0.0f, 0.0f};
    agent->SetDestination(goal);
    Run(0.5f);

    const glm::vec3 nudged = node.GetPosition() + glm::vec3(0.0f, 0.0f, 0.3f);
    node.SetPosition(nudged);
    Run(FrameSeconds);
    // The frame also writes the simulated position to the node, so the push has to be picked up
    // before that or it would be overwritten.
    EXPECT_GT(agent->GetNextPosition().z, 0.2f) << "a small push of the node did not move the agent";

    node.SetPosition({0.0f, 0.0f, 7.0f});
    Run(FrameSeconds);
    EXPECT_LT(Flat(agent->GetNextPosition() - glm::vec3(0.0f, 0.0f, 7.0f)), 0.2f);
    // After a jump the route must be computed anew, so one frame later it may be either finished
    // or still pending.
    EXPECT_TRUE(agent->HasPath() || agent->PathPending());

    Run(6.0f);
    EXPECT_LT(Flat(node.GetPosition() - goal), 0.2f) << "the teleported agent forgot where it was going";
}

TEST_F(NavMeshAgentTest, WaitsForTheMeshLeavesTheCrowdWhenDisabledAndDropsItAllOnSceneUnload)
{
    // Created before any mesh is installed, so the destination must be held by the component until
    // there is a crowd to join.
    NavMeshAgent* agent = MakeAgent({-5.0f, 0.0f, 0.0f});
    const glm::vec3 goal{5.0f, 0.0f, 0.0f};
    EXPECT_TRUE(agent->SetDestination(goal)) << "kept until the level's mesh exists";
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->GetRemainingDistance(), std::numeric_limits<float>::infinity());
    Run(0.2f);

    Install(OpenFloor());
    // Asked directly after Install, with no frame in between: waiting agents join as the mesh
    // arrives.
    EXPECT_TRUE(agent->IsOnNavMesh());
    Run(5.0f);
    EXPECT_LT(Flat(agent->GetTransform()->GetPosition() - goal), 0.2f);

    agent->SetEnabled(false);
    EXPECT_EQ(Crowd().AgentCount(), 0);
    EXPECT_FALSE(agent->SetDestination(goal)) << "a disabled agent is in no crowd";
    // Moved while it belongs to no crowd. On being enabled it must join where its node is now, not
    // where it left.
    agent->GetTransform()->SetPosition({-3.0f, 0.0f, 4.0f});
    agent->SetEnabled(true);
    EXPECT_EQ(Crowd().AgentCount(), 1);
    EXPECT_LT(Flat(agent->GetNextPosition() - glm::vec3(-3.0f, 0.0f, 4.0f)), 0.05f) << "it rejoined elsewhere";

    _engine.AddScene({"Empty", "", [](Engine&) {}});
    _engine.LoadSceneImmediate(0);
    NavigationSystem& system = NavigationSystem::Get();
    // From here only the navigation system is queried; agent belonged to the scene that was just
    // replaced and must not be used any more.
    EXPECT_EQ(system.GetNavMesh(), nullptr);
    EXPECT_EQ(system.GetCrowd(), nullptr);
    EXPECT_EQ(system.RegisteredAgentCount(), 0);
}

TEST_F(NavMeshAgentTest, SettingsAreReflectedAndACloneWalksWithThem)
{
    Install(OpenFloor());
    NavMeshAgent* agent = MakeAgent({0.0f, 0.0f, 0.0f});
    agent->SetSpeed(5.5f);
    agent->SetStoppingDistance(1.2f);
    // Above the allowed range on purpose: the crowd should see it limited to 99, as checked on the
    // clone below.
    agent->SetAvoidancePriority(150);
    agent->SetUpdatePosition(false);

    GameObject* copy = Object::Instantiate(agent->GetGameObject());
    auto* clone = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(clone, nullptr);
    ASSERT_FALSE(clone->GetAgentId().IsNone()) << "the clone did not join the crowd";
    // Read from the crowd and not from the component, which shows that the copied settings were
    // also applied when the clone joined.
    const NavAgentParams params = Crowd().Params(clone->GetAgentId());
    EXPECT_EQ(params.Speed, 5.5f);
    EXPECT_EQ(params.StoppingDistance, 1.2f);
    EXPECT_EQ(params.AvoidancePriority, 99);
    EXPECT_FALSE(params.UpdatePosition);
    EXPECT_NE(clone->GetAgentId(), agent->GetAgentId());
}

} // namespace
} // namespace ef
