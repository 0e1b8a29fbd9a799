/*
 * Puts an octopus at measured bearings and distances around a guard and reads whether his field of
 * view detects it, then checks the cone's size under stealth, the safe zone and the cone's
 * materials. The sight tests share one order: make the manager, hang the guard on it, place the
 * octopus, then Start. After a later change they run a Frame before reading the result again. The
 * material test needs no octopus and calls LateStart on the cone itself.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "VisionFixture.h"

namespace visiontest {
namespace {

// A point `distance` metres from the guard's feet at `bearing` degrees from his forward
// axis (clockwise from above), `height` metres up.
ef::Vector3 At(float bearing, float distance, float height = 0) {
    // Bearing 0 is +z and 90 is +x, so At(90, 1.2f) is (1.2, 0, 0).
    const float r = glm::radians(bearing);
    return {std::sin(r) * distance, height, std::cos(r) * distance};
}

// One placement and its expected answer. An empty wallAt means open ground.
struct SightCase {
    const char* what;
    float bearing, distance, height;
    std::optional<ef::Vector3> wallAt;  ///< a 2 m wide wall across the line of sight
    bool seen;
};

// Cones of 8 m and 90° in front, 1.5 m all round.
const SightCase Cases[] = {
    {"straight ahead inside the front range", 0, 7.9f, 0, {}, true},
    {"at exactly the front range", 0, 8.0f, 0, {}, false},
    {"just inside the front angle", 44.5f, 5, 0, {}, true},
    {"just outside the front angle, beyond the back range", 45.5f, 5, 0, {}, false},
    {"just outside the front angle, within the back range", 45.5f, 1.2f, 0, {}, true},
    {"behind, within the back range", 180, 1.4f, 0, {}, true},
    {"behind, at exactly the back range", 180, 1.5f, 0, {}, false},
    {"ahead behind a wall", 0, 5, 0, At(0, 3), false},
    {"ahead behind a wall, within the back range", 0, 1.2f, 0, At(0, 0.6f), false},
    {"beside behind a wall, within the back range", 90, 1.2f, 0, At(90, 0.6f), true},
    {"ahead but high above: the 3D angle leaves the front cone", 0, 3, 3.5f, {}, false},
};

class CharacterFieldOfViewSight : public VisionTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(CharacterFieldOfViewSight, SeesWhatTheConeCovers) {
    const SightCase& c = GetParam();
    // The half angle is 45 degrees. In the high case, 3.5 m up at 3 m ahead is about 49 degrees
    // and 4.6 m away: inside the front range, but outside both the front angle and the back range.
    Manager(8, 1.5f, 90);
    auto* fov = Guard({0, 0, 0}, 0, manager->GetGameObject());
    if (c.wallAt) {
        // At gives a floor point, so the 2 m tall box is raised by half its height. Turning it by
        // the bearing sets its wide side across the line of sight.
        ef::GameObject* wall = Wall(*c.wallAt + ef::Vector3(0, 1, 0), {2, 2, 0.2f});
        wall->GetTransform()->SetEulerAngles({0, c.bearing, 0});
    }
    PlaceOctopus(At(c.bearing, c.distance, c.height));
    Start({fov});
    EXPECT_EQ(fov->TargetIsDetected(), c.seen) << c.what;
    if (c.seen) EXPECT_EQ(fov->LastPlayerPosition(), octopus.playerPosition);
}

// Tests are named by index, case0 onward; the readable description appears in the failure message.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterFieldOfViewSight, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(VisionTest, StealthFactorShrinksTheFrontRangeAndAngleButNotTheBackRange) {
    struct Point {
        ef::Vector3 at;
        bool seenAtOne, seenAtTwo;
    } points[] = {
        {At(0, 5), true, false},     // the front range halves: 8 m to 4 m
        {At(30, 3), true, false},    // the half angle halves: 45° to 22.5°
        {At(180, 1.4f), true, true}, // the back range stays 1.5 m
    };
    for (float sneak : {1.0f, 2.0f}) {
        // Each pass needs a fresh scene, and the old engine is gone before the new one is made.
        // The manager pointer belonged to the old scene, so it is cleared too.
        engine.reset();
        engine = std::make_unique<ef::Engine>();
        manager = nullptr;
        // Set before the manager and guard are made, so the whole pass runs with one factor.
        octopus.sneak = sneak;
        Manager(8, 1.5f, 90);
        auto* fov = Guard({0, 0, 0}, 0, manager->GetGameObject());
        PlaceOctopus(points[0].at);
        Start({fov});
        EXPECT_FLOAT_EQ(fov->RangeOfView(), 8 / sneak);
        EXPECT_FLOAT_EQ(fov->AngleOfView(), 90 / sneak);
        EXPECT_FLOAT_EQ(fov->BackRangeOfView(), 1.5f);
        for (const Point& p : points) {
            PlaceOctopus(p.at);
            Frame();
            EXPECT_EQ(fov->TargetIsDetected(), sneak == 1 ? p.seenAtOne : p.seenAtTwo)
                << "sneak " << sneak << " point " << p.at.x << "," << p.at.z;
        }
    }
}

TEST_F(VisionTest, NobodySeesTheOctopusInASafeZone) {
    Manager();
    // Yaw 90 faces +x, so the octopus placed at (3, 0, 3) is one metre straight ahead.
    auto* fov = Guard({2, 0, 3}, 90, manager->GetGameObject());
    PlaceOctopus({3, 0, 3});
    Start({fov});
    ASSERT_TRUE(fov->TargetIsDetected());

    octopus.inSafe = true;
    Frame();
    EXPECT_FALSE(fov->TargetIsDetected());
    // The record points at the guard himself, facing his way.
    EXPECT_EQ(fov->LastPlayerPosition(), ef::Vector3(2, 0, 3));
    EXPECT_NEAR(fov->LastPlayerDirection().x, 1, 1e-5f);

    hasOctopus = false;
    // The safe flag is taken back, so the missing octopus alone must explain that nothing is seen.
    octopus.inSafe = false;
    Frame();
    EXPECT_FALSE(fov->TargetIsDetected()) << "a scene without an octopus has nothing to see";
}

TEST_F(VisionTest, ConeShowsTheMaterialOfEachAlertLevel) {
    auto* fov = Guard({0, 0, 0}, 0);
    fov->LateStart();
    ef::Renderer* renderer = fov->_renderer.Get();
    EXPECT_EQ(renderer->GetSharedMaterial(), fov->_calmFOVMaterial) << "a cone starts calm";
    fov->SetFOVColor(game::FOVMaterial::Alarm);
    EXPECT_EQ(renderer->GetSharedMaterial(), fov->_alarmFOVMaterial);
    fov->SetFOVColor(game::FOVMaterial::Attention);
    EXPECT_EQ(renderer->GetSharedMaterial(), fov->_attentionFOVMaterial);
    // The cone is at Attention here, not its starting Calm, so falling back to the calm material
    // would be noticed.
    fov->SetFOVColor(static_cast<game::FOVMaterial>(7));
    EXPECT_EQ(renderer->GetSharedMaterial(), fov->_attentionFOVMaterial) << "an unknown level changes nothing";

    // Without a renderer there is nothing to colour, and nothing breaks.
    fov->_renderer = {};
    fov->SetFOVColor(game::FOVMaterial::Calm);
}

}  // namespace
}  // namespace visiontest
