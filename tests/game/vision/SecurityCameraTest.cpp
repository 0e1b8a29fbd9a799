// Security cameras as the player meets them: the head sweeps side to side and follows the
// octopus, the cone sees it only in the open and loses it when it leaves, the chain of
// states escalates and calms on unbroken sight and loss, and the camera sends its guards
// to the octopus and to the post group nearest to where it was lost.
#include "CameraFixture.h"

#include "engine/render/Mesh.h"
#include "game/vision/FieldOfViewDrawersManager.h"

namespace cameratest {
namespace {

using game::RotationDirection;

TEST_F(CameraTest, TheHeadSweepsFromClampToClampAndTheFirstSweepTakesOnlyItsShare) {
    Camera& c = MakeCamera({0, 0, 0}, 0);
    c.head->SetLocalEulerAngles({0, 350, 0});  // turned 10 degrees to the left
    c.sweep->_rotationCurve = ef::Ease::Linear;
    Wake();
    // To +80 from -10: 0.01 + 90 × 0.015 = 1.36 s.
    float reached = -1;
    for (float t = Step; t < 3 && reached < 0; t += Step) {
        Run(Step);
        if (std::fabs(c.Yaw() - 80) < 0.01f) reached = t;
    }
    EXPECT_NEAR(reached, 1.36f, Step + 1e-3f);
    Run(2 * Step);  // the turn ends a frame after it has set its goal
    EXPECT_EQ(c.rotator->CurrentRotationDirection(), RotationDirection::ToLeft);
    // Then a pause of 0.2 s and a full sweep of 2 × 80 × 0.015 = 2.4 s to the other clamp.
    Run(0.2f + 1.2f);
    EXPECT_NEAR(c.Yaw(), 0, 3) << "half-way through a linear full sweep";
    Run(1.2f + 2 * Step);
    EXPECT_NEAR(c.Yaw(), -80, 0.01f);
    Run(Step);
    EXPECT_EQ(c.rotator->CurrentRotationDirection(), RotationDirection::ToRight);
}

TEST_F(CameraTest, TrackingTurnsFiveDegreesAStepStopsOnTheGoalAndNeverPassesTheClamp) {
    Camera& c = MakeCamera({0, 0, 0}, 0);
    Wake(false);
    const ef::Vector3 eye = c.head->GetPosition();
    auto pointAt = [&](float yaw) {
        const float r = yaw * ef::Math::Deg2Rad;
        return eye + ef::Vector3(std::sin(r), -1.4f, std::cos(r)) * 5.0f;
    };
    c.head->SetLocalEulerAngles({0, 0, 0});
    c.rotator->TrackPosition(pointAt(42), 5);
    std::vector<float> yaws;
    for (int i = 0; i < 12; ++i) {
        Run(Step);
        yaws.push_back(c.Yaw());
    }
    for (int i = 1; i < 8; ++i) EXPECT_NEAR(yaws[i] - yaws[i - 1], 5, 0.01f) << "step " << i;
    EXPECT_NEAR(yaws.back(), 42, 0.01f);
    EXPECT_FALSE(c.rotator->IsTracking()) << "tracking ends on its goal";
    EXPECT_NEAR(c.head->Forward().y, 0, 1e-4f) << "the head stays level, whatever the height of the point";

    c.rotator->TrackPosition(pointAt(-130), 5);
    Run(2);
    EXPECT_NEAR(c.Yaw(), -80, 0.01f) << "a goal beyond the clamp leaves the head at the clamp";
}

TEST_F(CameraTest, TheOctopusIsSeenEnteringInTheOpenLostLeavingAndNotSeenComingOutFromCover) {
    // The camera looks along +z; a wall stands across the cone's left half, 3 m out.
    Camera& c = MakeCamera({0, 0, 0}, 0);
    Wall({-1.2f, 0.6f, 3}, {1.6f, 1.2f, 0.2f});
    // Something on another layer crossing the volume (a tentacle segment, a guard).
    auto* segment = ef::GameObject::Create("Body Segment");
    segment->SetLayer(31);
    segment->AddComponent<ef::SphereCollider>()->SetIsTrigger(true);
    segment->GetTransform()->SetPosition({0, 0.3f, -5});
    Wake(false);
    Run(Step);

    PlaceOctopus({0.3f, 0, 4});
    Run(2 * Step);
    EXPECT_TRUE(c.fov->TargetIsDetected()) << "in the open inside the volume";
    segment->GetTransform()->SetPosition({0.3f, 0.3f, 4.5f});
    Run(2 * Step);
    segment->GetTransform()->SetPosition({0, 0.3f, -5});
    Run(2 * Step);
    EXPECT_TRUE(c.fov->TargetIsDetected()) << "a body segment leaving the volume is not the octopus leaving";
    PlaceOctopus({0.3f, 0, 9});
    Run(2 * Step);
    EXPECT_FALSE(c.fov->TargetIsDetected());
    EXPECT_EQ(c.fov->LastPlayerPosition(), ef::Vector3(0, 0, -30)) << "the octopus's own node when lost";

    // Entering behind the wall, then crawling out into the open without leaving.
    PlaceOctopus({-1.4f, 0, 4});
    Run(2 * Step);
    EXPECT_FALSE(c.fov->TargetIsDetected()) << "behind the wall";
    PlaceOctopus({-0.2f, 0, 4});
    Run(2 * Step);
    EXPECT_FALSE(c.fov->TargetIsDetected()) << "the sight check runs only when the octopus enters";
    PlaceOctopus({-0.2f, 0, 9});
    Run(2 * Step);
    PlaceOctopus({-0.2f, 0, 4});
    Run(2 * Step);
    EXPECT_TRUE(c.fov->TargetIsDetected()) << "entering again in the open";
}

TEST_F(CameraTest, AForcedSightingLastsAPulseEvenWithTheOctopusInTheCone) {
    Camera& c = MakeCamera({0, 0, 0}, 0);
    Wake(false);
    c.fov->DetectTarget();
    EXPECT_TRUE(c.fov->TargetIsDetected());
    Run(0.04f);
    EXPECT_TRUE(c.fov->TargetIsDetected());
    Run(0.02f);
    EXPECT_FALSE(c.fov->TargetIsDetected());

    PlaceOctopus({0, 0, 3});
    Run(2 * Step);
    ASSERT_TRUE(c.fov->TargetIsDetected());
    c.fov->DetectTarget();
    Run(0.06f);
    EXPECT_FALSE(c.fov->TargetIsDetected());
}

TEST_F(CameraTest, TheConeIsDrawnByTheGuardsBuilderAtItsOwnRangeAndShrinksWithTheStealthFactor) {
    playerInfo->_sneak = 2;
    auto* cones = ef::GameObject::Create("Cones");
    auto* builder = cones->AddComponent<game::FieldOfViewDrawersManager>();
    builder->_rangeOfView = 8;
    Camera& c = MakeCamera({0, 0, 0}, 90, 6, 50);
    c.root->GetTransform()->SetParent(cones->GetTransform());
    Wall({2, 0.6f, 0}, {0.2f, 1.2f, 0.8f});  // across the middle of the cone, 1.9 m out
    Wake(false);
    builder->LateStart();
    Run(Step);

    EXPECT_NEAR(c.cone->GetLocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(c.cone->GetLocalScale().y, 0.5f, 1e-5f);
    EXPECT_NEAR(c.cone->GetLocalScale().z, 0.5f, 1e-5f);
    ASSERT_EQ(builder->LastPass().cones, 1);
    const ef::Vector3 apex = c.cone->GetPosition();
    float farthest = 0, nearest = 1e9f, behind = 0;
    for (const ef::Vector3& local : c.fov->GetMesh()->GetVertices()) {
        const ef::Vector3 world = c.cone->TransformPoint(local);
        const float d = glm::length(world - apex);
        farthest = std::max(farthest, d);
        if (std::fabs(world.z) < 0.05f && d > 0.5f) nearest = std::min(nearest, d);
        behind = std::min(behind, world.x - apex.x);
    }
    EXPECT_NEAR(farthest, 3, 0.05f) << "the camera's 6 m, halved by the stealth factor, not the guards' 8 m";
    EXPECT_NEAR(nearest, 1.9f, 0.05f) << "walls cut a camera's cone as they cut a guard's";
    EXPECT_GT(behind, -0.01f) << "a camera senses nothing behind it";
}

TEST_F(CameraTest, SightMustLastHalfASecondUnbrokenToRaiseTheAlarmAndTheAlarmCalmsInSteps) {
    Camera& c = MakeCamera({0, 0, 0}, 0, 6, 160);  // wide enough to hold the octopus through a sweep
    Wake();
    auto show = [&](bool seen) {
        PlaceOctopus(seen ? ef::Vector3(0, 0, 3) : ef::Vector3(0, 0, 12));
    };
    show(true);
    Run(0.4f);
    EXPECT_EQ(c.machine->CurrentState(), c.track);
    EXPECT_EQ(c.coneRenderer->GetSharedMaterial(), c.fov->_attentionFOVMaterial);
    EXPECT_EQ(c.rayRenderer->GetSharedMaterial(), c.fov->_videocameraAttentionMaterial);
    show(false);
    Run(0.2f);
    show(true);
    Run(0.4f);
    EXPECT_EQ(c.machine->CurrentState(), c.track) << "the sight timer starts again from zero";
    Run(0.16f);
    EXPECT_EQ(c.machine->CurrentState(), c.alarm);
    EXPECT_EQ(c.coneRenderer->GetSharedMaterial(), c.fov->_alarmFOVMaterial);
    EXPECT_EQ(c.rayRenderer->GetSharedMaterial(), c.fov->_videocameraAlarmMaterial);

    show(false);
    Run(1.4f);
    EXPECT_EQ(c.machine->CurrentState(), c.alarm);
    Run(0.16f);
    EXPECT_EQ(c.machine->CurrentState(), c.calming) << "1.5 s out of sight";
    Run(2.9f);
    EXPECT_EQ(c.machine->CurrentState(), c.calming);
    Run(0.16f);
    EXPECT_EQ(c.machine->CurrentState(), c.sweep) << "3 s of attention sweep";
    EXPECT_EQ(c.coneRenderer->GetSharedMaterial(), c.fov->_calmFOVMaterial);
}

TEST_F(CameraTest, TheAlarmSendsTheGuardsToTheOctopusAndOnceLostToTheNearestPostGroup) {
    Camera& c = MakeCamera({0, 0, 0}, 0, 6, 160);
    Guard& a = MakeGuard("Guard A", {-6, 0, 0});
    Guard& b = MakeGuard("Guard B", {6, 0, 0});
    c.security->_enemies = {a.enemy, b.enemy};
    MakeGroup("North Posts", {{-1, 0, 10}, {1, 0, 10}});
    MakeGroup("West Posts", {{-10, 0, 2}, {-10, 0, 4}});
    c.alarm->_durationToNextCalm = 5;  // the alarm outlasts the whole test
    Wake();
    b.sight->sees = true;  // a guard that sees the octopus himself ignores the camera
    PlaceOctopus({0.5f, 0, 3});
    Run(0.6f);
    ASSERT_EQ(c.machine->CurrentState(), c.alarm);
    Run(1.0f);
    EXPECT_TRUE(b.check->entries.empty());
    // About every 0.2 s while seen, to where the octopus is at that moment.
    EXPECT_GE(a.check->entries.size(), 4u);
    EXPECT_LE(a.check->entries.size(), 6u);
    EXPECT_EQ(a.check->entries.back().LastDetectedPosition(), octopusHead->GetPosition());
    b.sight->sees = false;

    // Lost in the north: each guard goes once to a post of the north group.
    PlaceOctopus({0, 0, 11});
    Run(0.6f);
    const size_t sentA = a.check->entries.size();
    ASSERT_EQ(b.check->entries.size(), 1u);
    const float postZ = b.check->entries.back().LastDetectedPosition().z;
    EXPECT_FLOAT_EQ(postZ, 10);
    Run(0.6f);
    EXPECT_EQ(a.check->entries.size(), sentA) << "not sent again to the same group";
    // Still out of sight, the octopus moves west: the nearest group changes, once more.
    PlaceOctopus({-9, 0, 3});
    Run(0.4f);
    ASSERT_EQ(b.check->entries.size(), 2u);
    EXPECT_FLOAT_EQ(b.check->entries.back().LastDetectedPosition().x, -10);
    EXPECT_EQ(c.security->ClosestGroup()->GetGameObject()->GetName(), "West Posts");
}

TEST_F(CameraTest, AStruckGuardNearbyMakesTheCameraSendItsGuardsAndLookAtOnce) {
    Camera& c = MakeCamera({0, 0, 0}, 0);
    Guard& a = MakeGuard("Guard A", {-6, 0, 0});
    Guard& dead = MakeGuard("Guard B", {6, 0, 0});
    c.security->_enemies = {a.enemy, dead.enemy};
    MakeGroup("Posts", {{0, 0, 8}});
    Wake();
    Run(Step);
    // A dead guard's machine leaves the camera's list.
    dead.machine->Deactivate();
    Run(Step);
    ASSERT_EQ(c.security->SecurityAIManagers().size(), 1u);

    PlaceOctopus({4, 0, -8});
    c.security->Alarm(game::TargetPositionInfo(ef::Vector3(2, 0, 2)));
    ASSERT_EQ(a.check->entries.size(), 1u);
    EXPECT_EQ(a.check->entries[0].LastDetectedPosition(), octopusHead->GetPosition())
        << "sent to where the octopus is now, not to the body";
    EXPECT_TRUE(c.fov->TargetIsDetected());
    Run(Step);
    EXPECT_EQ(c.machine->CurrentState(), c.track) << "the pulse is a sighting for the camera's machine";
    Run(0.06f);
    EXPECT_FALSE(c.fov->TargetIsDetected());
}

TEST_F(CameraTest, ACameraWithoutPostsOrGuardsSaysSoAndStillWatches) {
    Camera& c = MakeCamera({0, 0, 0}, 0, 6, 160);
    c.root->SetName("Lonely Camera");
    Wake();
    Run(Step);
    EXPECT_EQ(Logged(ef::LogKind::Error, "У Lonely Camera не заданы security points groups"), 1);
    EXPECT_EQ(Logged(ef::LogKind::Error, "У Lonely Camera не заданы security AI managers"), 1);
    PlaceOctopus({0, 0, 3});
    Run(0.8f);
    EXPECT_EQ(c.machine->CurrentState(), c.alarm);
    PlaceOctopus({0, 0, 12});
    Run(0.6f);  // dispatches to no group and no guard
    EXPECT_EQ(c.machine->CurrentState(), c.alarm);
    EXPECT_EQ(c.security->ClosestGroup(), nullptr);
}

}  // namespace
}  // namespace cameratest
