// A guard's legs on a real baked navigation mesh: walking and running to a point,
// stopping at the stopping distance, turning at the turn rate, and the walk blend.
#include "NavFloorFixture.h"

namespace aitest {
namespace {

using game::AIMovementController;
using Movement = NavFloorTest;
constexpr float Frame = NavFrame;

TEST_F(Movement, WalksToTheDestinationAndStopsAtTheStoppingDistance) {
    AIMovementController* legs = MakeGuard({0, 0, -6});
    ef::Transform* node = legs->GetTransform();
    EXPECT_FALSE(agent->GetUpdatePosition()) << "the agent must not move the node itself";
    EXPECT_GE(agent->GetAvoidancePriority(), 20);
    EXPECT_LE(agent->GetAvoidancePriority(), 99);

    const ef::Vector3 goal{0, 0, 6};
    legs->MoveTo(goal, false);
    EXPECT_EQ(legs->MaxSpeed(), 2.5f);
    // Frames of 1/60 s hold one or two physics steps of 1/50 s, so speeds are measured
    // over half-second windows.
    float fastest = 0, walkBlend = 0;
    std::vector<ef::Vector3> track;
    Run(9, [&] {
        track.push_back(node->GetPosition());
        walkBlend = std::max(walkBlend, VelocityParameter());
    });
    for (size_t i = 30; i < track.size(); ++i) fastest = std::max(fastest, glm::distance(track[i], track[i - 30]) / 0.5f);

    const float left = FlatDistance(node->GetPosition(), goal);
    EXPECT_LE(left, 0.5f + 0.15f) << "stopped short of the destination";
    EXPECT_GE(left, 0.5f - 0.15f) << "walked past the stopping distance";
    EXPECT_LT(fastest, 2.5f * 1.15f) << "the body outran the walking speed";
    EXPECT_NEAR(walkBlend, 1.0f, 0.1f) << "walking at 2.5 m/s plays the walk at its default speed";
    EXPECT_LT(glm::distance(track.back(), track[track.size() - 30]), 0.01f) << "still moving at the end";
    EXPECT_EQ(VelocityParameter(), 0.0f);
    EXPECT_NEAR(Yaw(*node), 0.0f, 2.0f);
    // Halted at its stopping distance the agent keeps its path, and the routine its
    // watch, until the state that sent it there resets it.
    EXPECT_TRUE(legs->HasPath());
    legs->ResetPath();
    EXPECT_FALSE(legs->IsMoving());
}

TEST_F(Movement, ChaseModeRunsAndAWalkAfterItRestoresTheWalkingSettings) {
    AIMovementController* legs = MakeGuard({0, 0, 0});
    legs->MoveTo({0, 0, 8}, true);
    EXPECT_EQ(legs->MaxSpeed(), 5.0f);
    EXPECT_EQ(legs->StoppingDistance(), 1.2f);
    Run(0.5f);
    legs->MoveTo({5, 0, 0}, false);
    EXPECT_EQ(legs->MaxSpeed(), 2.5f);
    EXPECT_EQ(legs->StoppingDistance(), 0.5f) << "the agent's own stopping distance is the walking one";
}

TEST_F(Movement, TheRoutineRunsTwoSecondsEvenWhenTheDestinationIsReachedAtOnce) {
    // Without a stopping distance the agent drops its path at the destination.
    AIMovementController* legs = MakeGuard({0, 0, 0}, 360, 0);
    legs->MoveTo({0, 0, 0.3f}, false);
    Run(1.8f);
    EXPECT_TRUE(legs->IsMoving());
    Run(0.4f);
    EXPECT_FALSE(legs->IsMoving());
}

TEST_F(Movement, TurnsTowardAPointBehindAtTheTurnRateAndStopsWithinTwoDegrees) {
    AIMovementController* legs = MakeGuard({0, 0, 0}, 90);
    ef::Transform* node = legs->GetTransform();
    legs->RotateTo({-5, 0, 0.01f});  // almost straight to the left: 90 degrees away
    Run(0.5f);
    EXPECT_NEAR(std::fabs(Yaw(*node)), 45.0f, 2.0f) << "not turning at 90 degrees per second";
    EXPECT_TRUE(legs->IsRotating());
    Run(1.0f);
    EXPECT_FALSE(legs->IsRotating());
    EXPECT_LT(std::fabs(ef::Math::DeltaAngle(Yaw(*node), -90.0f)), 2.0f);
}

TEST_F(Movement, ResetPathStopsTheWalkEvenAfterTheAgentIsGone) {
    AIMovementController* legs = MakeGuard({0, 0, -5});
    legs->MoveTo({0, 0, 5}, false);
    Run(0.5f);
    legs->ResetPath();
    Run(Frame);
    EXPECT_FALSE(legs->HasDestination());
    EXPECT_FALSE(legs->IsMoving());
    EXPECT_EQ(VelocityParameter(), 0.0f);

    legs->MoveTo({0, 0, 5}, false);
    ef::Object::Destroy(agent);  // the guard died: its agent goes
    Run(0.2f);
    legs->ResetPath();
    EXPECT_FALSE(legs->IsMoving());
    EXPECT_EQ(VelocityParameter(), 0.0f);
}

TEST_F(Movement, AGuardPlacedOffTheMeshIsReported) {
    MakeGuard({40, 0, 40});
    bool reported = false;
    for (const auto& l : logs) reported |= l.find("'Guard': the guard stands off the navigation mesh") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace aitest
