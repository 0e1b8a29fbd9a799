/*
 * Runs NavMeshObstacle components in a scene with agents. A carving obstacle cuts a hole into the
 * installed mesh and holds an obstacle id, while a non-carving one leaves the mesh alone and joins
 * the crowd as a blocker that agents steer round. The tests install a level, place the obstacle,
 * run frames, and then look at ids, the mesh's obstacle count, queries and where the agents got
 * to. One test reverses the order and adds the obstacle before there is a mesh.
 */
#include "NavSceneFixture.h"

#include <algorithm>
#include <limits>

namespace ef {
namespace {

using namespace navtest;

using NavMeshObstacleTest = NavScene;

// The position is set before the component is added, because with a mesh installed the component
// registers at once and should do so at its final place.
NavMeshObstacle* MakeObstacle(glm::vec3 at, const std::string& name = "Shelf")
{
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    return go->AddComponent<NavMeshObstacle>();
}

// The only way across z = 0 is the 2 m gap at x in [-1, 1]; a carving shelf fills it until it is
// broken, then the waiting guard walks through.
TEST_F(NavMeshObstacleTest, CarvedShelfClosesTheGapUntilItGoes)
{
    enum class Gone { Destroyed, Deactivated, Disabled };
    for (Gone how : {Gone::Destroyed, Gone::Deactivated, Gone::Disabled}) {
        SCOPED_TRACE(static_cast<int>(how));
        // Each round installs a mesh of its own, so a cut from the round before cannot carry over.
        Install(GapLevel(false));
        NavMeshObstacle* shelf = MakeObstacle({0.0f, 1.0f, 0.0f});
        // SetSize takes full sizes: 2.4 m across the 2 m gap overlaps the wall by 0.2 m on each
        // side.
        shelf->SetSize({2.4f, 2.0f, 0.8f});
        ASSERT_FALSE(shelf->GetObstacleId().IsNone());

        NavMeshAgent* guard = MakeAgent({0.0f, 0.0f, -5.0f});
        const glm::vec3 goal{0.0f, 0.0f, 5.0f};
        guard->SetDestination(goal);
        float furthest = std::numeric_limits<float>::lowest();
        // The furthest z over the whole run is kept, since a guard that slipped through and came
        // back would look fine at the end.
        Run(6.0f, [&] { furthest = std::max(furthest, guard->GetTransform()->GetPosition().z); });
        EXPECT_LT(furthest, -0.3f) << "it got past the shelf";
        EXPECT_EQ(guard->GetPathStatus(), NavPathStatus::Partial);

        switch (how) {
        case Gone::Destroyed: Object::Destroy(shelf->GetGameObject()); break;
        case Gone::Deactivated: shelf->GetGameObject()->SetActive(false); break;
        case Gone::Disabled: shelf->SetEnabled(false); break;
        }
        // SetDestination is not called again, so the guard has to notice the opened way and replan
        // by itself.
        const bool arrived =
            RunUntil(10.0f, [&] { return Flat(guard->GetTransform()->GetPosition() - goal) < 0.2f; });
        EXPECT_TRUE(arrived) << "the way did not open, guard at z = " << guard->GetTransform()->GetPosition().z;
        EXPECT_EQ(NavigationSystem::Get().GetNavMesh()->ObstacleCount(), 0);
        EXPECT_EQ(guard->GetPathStatus(), NavPathStatus::Complete);

        Object::Destroy(guard->GetGameObject());
        // In the Destroyed round the shelf is already gone, and its pointer must not be used
        // again.
        if (how != Gone::Destroyed) {
            Object::Destroy(shelf->GetGameObject());
        }
        Run(FrameSeconds);
    }
}

TEST_F(NavMeshObstacleTest, CarvingObstacleAddedBeforeTheMeshIsCarvedWhenItArrives)
{
    NavMeshObstacle* shelf = MakeObstacle({0.0f, 1.0f, 0.0f});
    shelf->SetShape(NavMeshObstacleShape::Cylinder);
    shelf->SetRadius(1.2f);
    // Without a mesh there is nothing to carve, so the id stays empty; Install then has to pick up
    // the waiting obstacle, with no frame run in between.
    EXPECT_TRUE(shelf->GetObstacleId().IsNone());

    Install(GapLevel(false));

    EXPECT_FALSE(shelf->GetObstacleId().IsNone());
    EXPECT_EQ(NavigationSystem::Get().GetNavMesh()->ObstacleCount(), 1);
}

TEST_F(NavMeshObstacleTest, MovedCarvingObstacleIsCarvedAtItsNewPlace)
{
    Install(OpenFloor());
    NavMeshObstacle* crate = MakeObstacle({3.0f, 0.5f, 0.0f});
    const NavObstacleId first = crate->GetObstacleId();

    crate->GetTransform()->SetPosition({3.05f, 0.5f, 0.0f}); // within the move threshold
    Run(FrameSeconds);
    // A shift of 5 cm keeps the id, which shows that small movements do not cause a new carve.
    EXPECT_EQ(crate->GetObstacleId(), first);

    crate->GetTransform()->SetPosition({-3.0f, 0.5f, 0.0f});
    Run(FrameSeconds);
    // A new id means the obstacle was taken out and added again; the count of 1 below shows that
    // the old entry did not stay behind.
    EXPECT_NE(crate->GetObstacleId(), first);
    EXPECT_EQ(NavigationSystem::Get().GetNavMesh()->ObstacleCount(), 1);

    NavMeshQuery query(*NavigationSystem::Get().GetNavMesh());
    Run(0.2f); // the tile budget spreads the rebuild over a few frames
    EXPECT_TRUE(query.Raycast({3.0f, 0.0f, -3.0f}, {3.0f, 0.0f, 3.0f}).Hit == false) << "the old place is still cut";
    EXPECT_TRUE(query.Raycast({-3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 3.0f}).Hit) << "the new place is not cut";
}

TEST_F(NavMeshObstacleTest, NonCarvingObstacleLeavesTheMeshAndAgentsSteerRoundIt)
{
    Install(OpenFloor());
    NavMeshObstacle* barrel = MakeObstacle({0.0f, 0.5f, 0.0f}, "Barrel");
    barrel->SetCarving(false);
    barrel->SetShape(NavMeshObstacleShape::Cylinder);
    barrel->SetRadius(0.8f);
    EXPECT_TRUE(barrel->GetObstacleId().IsNone());
    // The blocker id is the counterpart of the obstacle id: SetCarving(false) trades one for the
    // other.
    ASSERT_FALSE(barrel->GetBlockerId().IsNone());

    NavMeshAgent* agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    const glm::vec3 goal{6.0f, 0.0f, 0.0f};
    agent->SetDestination(goal);
    // The barrel stands at the origin, on the straight line to the goal, so the agent's distance
    // from the origin is its distance from the barrel's axis.
    float closest = std::numeric_limits<float>::max();
    Run(8.0f, [&] { closest = std::min(closest, Flat(agent->GetTransform()->GetPosition())); });

    EXPECT_EQ(NavigationSystem::Get().GetNavMesh()->ObstacleCount(), 0);
    // Barrel radius 0.8 plus agent radius 0.5, less 0.15 of slack, gives 1.15 m as the closest
    // allowed approach.
    EXPECT_GT(closest, 0.8f + 0.5f - 0.15f) << "it walked into the barrel";
    EXPECT_LT(Flat(agent->GetTransform()->GetPosition() - goal), 0.3f);
    EXPECT_LT(Flat(Crowd().Position(barrel->GetBlockerId())), 0.05f) << "the barrel was pushed aside";
}

} // namespace
} // namespace ef
