// See-through walls and billboards: walls between the camera and its target fade and
// come back, at most three at once; billboards turn to the camera within their limits.
#include <gmock/gmock.h>

#include "LevelObjectsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/RotateToCamera.h"
#include "game/level/VisualObstacle.h"
#include "game/level/VisualObstacleHandler.h"

using namespace leveltest;

namespace {

// Used both as the walls' layer and, shifted, as the handler's mask; the two must agree or the ray
// test finds no wall.
constexpr int WallLayer = 6;

class SeeThrough : public LevelObjectsTest {
protected:
    void MakeHandler(bool withTarget = true) {
        camera = Root("Camera", {0, 10, -10});
        target = Root("Head", {0, 0.3f, 0});
        handler = Root("See Through")->AddComponent<game::VisualObstacleHandler>();
        handler->_trackingCamera = camera->GetTransform();
        // Skipped for the test without a target, which leaves the handler with a camera only.
        if (withTarget) handler->SetTarget(target->GetTransform());
        handler->_obstacleLayer = 1 << WallLayer;
    }
    /// A wall across the line from the camera to the head, `along` of the way.
    game::VisualObstacle* MakeWall(const std::string& name, float along) {
        // Interpolates between the camera and head positions of MakeHandler, so the two must be
        // kept the same. At 0.5 the wall stands at (0, 5.15, -5).
        auto* wall = Root(name, glm::mix(ef::Vector3(0, 10, -10), ef::Vector3(0, 0.3f, 0), along), WallLayer);
        Box(wall, {4, 1.2f, 0.4f});
        // Each wall has a material of its own, so that the fade of one can be read apart from the
        // others.
        wall->AddComponent<ef::MeshRenderer>()->SetSharedMaterial(
            ef::Material::Create(ef::Shader::Lit(), {0.5f, 0.6f, 0.7f, 1}, name));
        return wall->AddComponent<game::VisualObstacle>();
    }
    static const ef::Material& MaterialOf(game::VisualObstacle* wall) {
        // Asks the renderer anew on each call, so a material swapped during a fade is the one
        // seen.
        return *wall->GetComponent<ef::MeshRenderer>()->GetSharedMaterial();
    }
    /// Frames until the handler's next ray test has run.
    void UntilNextTest() { Steps(static_cast<int>(handler->_checkFrequency / Step) + 2); }

    ef::GameObject* camera = nullptr;
    ef::GameObject* target = nullptr;
    game::VisualObstacleHandler* handler = nullptr;
};

TEST_F(SeeThrough, AWallOnTheLineFadesWithinAFifthOfASecondAndComesBackOnceItIsOff) {
    MakeHandler();
    game::VisualObstacle* wall = MakeWall("Wall", 0.5f);
    Wake();
    UntilNextTest();
    Steps(static_cast<int>(0.2f / Step) + 1);
    EXPECT_NEAR(MaterialOf(wall).GetColor().a, 0.3f, 1e-4f);
    EXPECT_EQ(MaterialOf(wall).GetShader().GetName(), "Transparent");
    EXPECT_NEAR(MaterialOf(wall).GetColor().r, 0.5f, 1e-4f) << "only the alpha changes";

    wall->GetTransform()->SetPosition({20, 0.6f, 0});  // no longer between them
    int frames = 0;
    // Steps one frame at a time until the alpha first rises above its faded 0.3, which times the
    // start of the restore. The cap of 30 frames ends the loop if it never comes.
    for (; MaterialOf(wall).GetColor().a < 0.31f && frames < 30; ++frames) Steps(1);
    ASSERT_LE(frames * Step, handler->_checkFrequency + 3 * Step) << "the restore begins at the next test";
    EXPECT_EQ(MaterialOf(wall).GetShader().GetName(), "Transparent") << "the own shader only at the end";
    // The restore takes a fifth of a second like the fade, and only then is the wall's own shader
    // back.
    Steps(static_cast<int>(0.2f / Step) + 1);
    EXPECT_NEAR(MaterialOf(wall).GetColor().a, 1, 1e-4f);
    EXPECT_EQ(MaterialOf(wall).GetShader().GetName(), "Lit");
    EXPECT_TRUE(handler->HittedObstacles().empty());
}

TEST_F(SeeThrough, ThreeWallsOnTheLineFadeAndAFourthStaysOpaque) {
    MakeHandler();
    std::vector<game::VisualObstacle*> walls;
    // Listed from the camera towards the head, so the index gives the order along the line and the
    // last wall is the farthest.
    for (float along : {0.2f, 0.4f, 0.6f, 0.8f}) walls.push_back(MakeWall("Wall " + std::to_string(along), along));
    Wake();
    UntilNextTest();
    Steps(static_cast<int>(0.2f / Step) + 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(MaterialOf(walls[i]).GetColor().a, 0.3f, 1e-4f) << i;
    EXPECT_NEAR(MaterialOf(walls[3]).GetColor().a, 1, 1e-4f) << "the farthest of four";
}

TEST_F(SeeThrough, WithNoTargetNothingFades) {
    MakeHandler(false);
    game::VisualObstacle* wall = MakeWall("Wall", 0.5f);
    Wake();
    Steps(static_cast<int>(1.0f / Step));
    EXPECT_NEAR(MaterialOf(wall).GetColor().a, 1, 1e-4f);
}

TEST(RotateToCameraClamp, AnglesBeyondTheLimitStopAtItEitherWayAndOthersStay) {
    struct Case {
        float angle;
        int limit;
        float expected;
    } cases[] = {{10, 30, 10}, {45, 30, 30}, {179, 30, 30}, {200, 30, 330}, {340, 30, 340}, {90, 360, 90}, {270, 360, 270}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::RotateToCamera::ClampAngle(c.angle, c.limit), c.expected) << c.angle << " / " << c.limit;
}

TEST_F(SeeThrough, ABillboardAtStartTurnsOnceAndAnEachFrameOneFollowsWithinItsYawLimit) {
    auto* cameraObject = Root("Main Camera", {10, 0, 10});
    // Unlike the handler, the billboards are given no camera, so the scene needs one tagged as the
    // main camera.
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<ef::Camera>();
    auto* once = Root("Sign")->AddComponent<game::RotateToCamera>();
    once->_frequencyMode = game::RotateFrequencyMode::AtStart;
    auto* label = Root("Label")->AddComponent<game::RotateToCamera>();
    // The camera at (10, 0, 10) lies at a yaw of 45 degrees, beyond this limit, so the label stops
    // at 30. Moved to (-10, 0, 10) it lies at -45, and the label stops at -30, read as 330.
    label->_yClamp = 30;
    Wake();
    Steps(2);
    EXPECT_NEAR(once->GetTransform()->GetEulerAngles().y, 45, 0.1f) << "faces the camera";
    EXPECT_NEAR(label->GetTransform()->GetEulerAngles().y, 30, 0.1f) << "held at the limit";
    cameraObject->GetTransform()->SetPosition({-10, 0, 10});
    Steps(2);
    EXPECT_NEAR(once->GetTransform()->GetEulerAngles().y, 45, 0.1f) << "turned once only";
    EXPECT_NEAR(label->GetTransform()->GetEulerAngles().y, 330, 0.1f);
}

}  // namespace
