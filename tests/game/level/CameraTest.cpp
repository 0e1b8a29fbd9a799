// The game camera rig: following inside limits, limits gliding to a camera area's, the
// menu / play / finish poses and fields of view, and the areas and visibility reports it
// works with. Scenes are built in code and stepped one physics step per frame.
#include <gmock/gmock.h>

#include "game/game_controller/GameControllerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/game_controller/LevelController.h"
#include "game/level/CameraArea.h"
#include "game/level/CameraAreaController.h"
#include "game/level/CameraContolller.h"
#include "game/level/CameraVisibleNotifier.h"

using namespace gctest;
using ::testing::ElementsAre;

namespace {

// Builds a camera rig in code and steps it to check how it follows a target, how its limits move
// and how it changes pose. The rig carries the follow movement in world space, while the camera is
// its child and takes its poses in the rig's local space. Camera areas supply the limits, and
// level events such as the start of the game view, a win or a defeat change the rig's state. With
// one physics step per frame, the share of a gap closed in each frame is speed times Step, which
// gives the expected numbers.
constexpr float Step = 0.02f;  // one frame = one physics step

// A test calls Build before using the pointers below, which are null until then.
class GameCamera : public GameControllerTest {
protected:
    // The rig must exist before Point is called, as the pose points become its children.
    void Build(float speed = 5) {
        level = ef::GameObject::Create("Level")->AddComponent<game::LevelController>();
        auto* rigObject = ef::GameObject::Create("Camera Rig");
        auto* cameraObject = ef::GameObject::Create("Main Camera");
        cameraObject->GetTransform()->SetParent(rigObject->GetTransform(), false);
        camera = cameraObject->AddComponent<ef::Camera>();
        rig = rigObject->AddComponent<game::CameraContolller>();
        rig->_camera = camera;
        rig->_speed = speed;
        rig->_mainMenuFOV = 40;
        rig->_defaultFOV = 60;
        rig->_fOVDuration = 0.2f;
        rig->_positionDuration = rig->_rotationDuration = 0.2f;
        rig->_mainMenuPoint = Point("Menu Point", {0, 12, -3}, {70, 0, 0});
        rig->_defaultPoint = Point("Default Point", {0, 10, -6}, {55, 0, 0});
        rig->_finishPoint = Point("Finish Point", {0, 5, -5}, {45, 0, 0});
        target = ef::GameObject::Create("Head")->GetTransform();
        // Runs Awake a second time, now that the camera, points and speeds are in place; the menu
        // pose depends on them.
        rig->Awake();  // built in code: Awake ran before the fields were set
        Frames(1, Step);
    }
    ef::Transform* Point(const char* name, ef::Vector3 local, ef::Vector3 euler) {
        auto* t = ef::GameObject::Create(name)->GetTransform();
        t->SetParent(rig->GetTransform(), false);
        t->SetLocalPosition(local);
        t->SetLocalEulerAngles(euler);
        return t;
    }
    // The limits are packed as x min, x max, z min, z max, relative to the area's position. The
    // position is set before the frame runs, because Start adds it in.
    game::CameraArea* Area(const char* name, ef::Vector3 at, ef::Vector4 relativeLimits) {
        auto* area = ef::GameObject::Create(name)->AddComponent<game::CameraArea>();
        area->GetTransform()->SetPosition(at);
        area->_clampPositionXMin = relativeLimits.x;
        area->_clampPositionXMax = relativeLimits.y;
        area->_clampPositionZMin = relativeLimits.z;
        area->_clampPositionZMax = relativeLimits.w;
        Frames(1, Step);  // its Start works out the world limits
        return area;
    }
    ef::Vector3 Rig() const { return rig->GetTransform()->GetPosition(); }
    ef::Vector3 CameraLocal() const { return camera->GetTransform()->GetLocalPosition(); }

    game::LevelController* level = nullptr;
    game::CameraContolller* rig = nullptr;
    ef::Camera* camera = nullptr;
    ef::Transform* target = nullptr;
};

TEST_F(GameCamera, FollowingClosesAShareOfTheGapEachStepOrSnapsWhenTheRateAllows) {
    struct Case {
        float speed;
        float expectedX;  // after one step toward a target 10 m away
    } cases[] = {{5, 10 * 5 * Step}, {50, 10}, {100, 10}};
    // The share is speed * 0.02: speed 5 closes a tenth of the 10 m, so 1 m; speed 50 closes
    // exactly all of it; speed 100 would give 2 and must stop at the target, not overshoot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Build(c.speed);
        rig->SetFollow(target, true);
        target->SetPosition({10, 0, 0});
        Frames(1, Step);
        EXPECT_NEAR(Rig().x, c.expectedX, 1e-4f);
        // Reset first, so the old engine is gone before the new one is constructed; assigning
        // directly would have both alive for a moment.
        engine.reset();  // a fresh scene for the next case
        engine = std::make_unique<ef::Engine>();
    }
}

TEST_F(GameCamera, ATargetOutsideTheLimitsHoldsTheRigUntilTheLevelEnds) {
    Build(100);  // snaps each step
    game::CameraArea* room = Area("Room", {0, 0, 0}, {-1, 1, -2, 2});
    // Closes 10 * 0.02 = 0.2 of the gap in a step, so after 100 steps practically nothing of it is
    // left.
    rig->_clampSpeed = 10;
    rig->SetFollow(target, true);
    rig->SetClamArea(room);
    Frames(100, Step);  // the limits have arrived
    EXPECT_NEAR(rig->Limits().x, -1, 1e-3f);
    EXPECT_NEAR(rig->Limits().w, 2, 1e-3f);

    // Outside both limits: x is held at 1 instead of 5 and z at 2 instead of 9, while y follows to
    // 3.
    target->SetPosition({5, 3, 9});
    Frames(2, Step);
    EXPECT_NEAR(glm::distance(Rig(), ef::Vector3(1, 3, 2)), 0, 1e-2f) << "held on the limit; height is free";
    level->WinLevel();
    Frames(2, Step);
    EXPECT_NEAR(glm::distance(Rig(), ef::Vector3(5, 3, 9)), 0, 1e-3f) << "after the finish it catches up";
}

TEST_F(GameCamera, LimitsGlideAndASecondAreaRestartsTheGlideFromWhereTheyAre) {
    Build();
    game::CameraArea* first = Area("First", {0, 0, 0}, {-1, 1, -1, 1});
    game::CameraArea* second = Area("Second", {0, 0, 20}, {-1, 1, -1, 1});
    // The area stands at z 20 with a relative minimum of -1, so its world limit is 19.
    EXPECT_FLOAT_EQ(second->ClampZMin, 19);
    rig->SetClamArea(first);
    Frames(1, Step);
    float afterOne = rig->Limits().z;  // z min from -100 toward -1
    EXPECT_GT(afterOne, -100);
    EXPECT_LT(afterOne, -1.5f) << "the limits glide, they do not jump";
    Frames(3, Step);
    // Taken in the middle of the first glide, so the second one has to start from a value that
    // belongs to neither area.
    float before = rig->Limits().z;
    rig->SetClamArea(second);
    Frames(1, Step);
    float share = rig->_clampSpeed * Step;
    // One step from the current value toward 19; starting again from -100 or finishing the first
    // glide would give another number.
    EXPECT_NEAR(rig->Limits().z, before + (19 - before) * share, 1e-3f);
    EXPECT_EQ(rig->Area(), second);
}

TEST_F(GameCamera, TheMenuPoseGivesWayToPlayOnTheGameViewAndToTheFinishView) {
    Build();
    EXPECT_EQ(rig->State(), game::CameraState::MainMenu);
    // Compared in the rig's local space, so the result does not depend on where the rig stands.
    EXPECT_NEAR(glm::distance(CameraLocal(), ef::Vector3(0, 12, -3)), 0, 1e-4f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40);

    rig->SetState(game::CameraState::MainMenu, true);
    EXPECT_NEAR(glm::distance(CameraLocal(), ef::Vector3(0, 12, -3)), 0, 1e-4f) << "the menu state changes nothing";

    level->StartGameView();
    // Three steps are 0.06 s of the 0.2 s move, which leaves the camera clearly between the two
    // poses.
    Frames(3, Step);
    EXPECT_EQ(rig->State(), game::CameraState::Default);
    EXPECT_GT(glm::distance(CameraLocal(), ef::Vector3(0, 12, -3)), 0.05f) << "on its way";
    EXPECT_GT(glm::distance(CameraLocal(), ef::Vector3(0, 10, -6)), 0.05f) << "not there at once";
    // Another 0.4 s, twice the length of the move, so position, field of view and rotation have
    // all arrived.
    Frames(20, Step);
    EXPECT_NEAR(glm::distance(CameraLocal(), ef::Vector3(0, 10, -6)), 0, 1e-3f);
    EXPECT_NEAR(camera->GetFieldOfView(), 60, 1e-3f);
    EXPECT_NEAR(camera->GetTransform()->GetLocalEulerAngles().x, 55, 1e-2f);

    level->DefeetLevel();
    Frames(20, Step);
    EXPECT_EQ(rig->State(), game::CameraState::Finish);
    EXPECT_NEAR(glm::distance(CameraLocal(), ef::Vector3(0, 5, -5)), 0, 1e-3f);
    // The finish state also lifts the limits, which lets the rig reach its target wherever the
    // level ended.
    EXPECT_FALSE(rig->IsClamped);
}

TEST_F(GameCamera, MovingTheCameraFreelyStopsTheGlideAndEasesOntoTheTarget) {
    Build();
    game::CameraArea* room = Area("Room", {0, 0, 0}, {-1, 1, -1, 1});
    rig->SetClamArea(room);
    Frames(2, Step);
    // Two steps into the glide, so the limits are still on their way; exact equality later shows
    // that the free move stopped them.
    ef::Vector4 held = rig->Limits();
    ef::Transform* spot = Point("Spot", {3, 4, 5}, {30, 90, 0});
    rig->MovaCameraAt(spot);
    EXPECT_EQ(rig->State(), game::CameraState::Free);
    // 8 s, ample time for the camera to ease close to the spot; the checks still allow a small
    // remaining distance and angle.
    Frames(400, Step);
    EXPECT_EQ(rig->Limits(), held) << "the limits stay until the next area";
    // World positions here, unlike the pose checks, because the free move heads for a place and
    // not for a pose of the rig.
    EXPECT_LE(glm::distance(camera->GetTransform()->GetPosition(), spot->GetPosition()), 0.1f);
    EXPECT_LE(ef::Math::Angle(camera->GetTransform()->GetRotation(), spot->GetRotation()), 0.2f);
}

TEST_F(GameCamera, AnAreaAuthoredInWorldLimitsWorksOutItsRelativeOnes) {
    Build();
    auto* area = ef::GameObject::Create("Area")->AddComponent<game::CameraArea>();
    area->GetTransform()->SetPosition({4, 0, 10});
    // Reverses the calculation in Start: the world limits are the input and the relative ones
    // follow, 2 - 4 = -2 for x min and 15 - 10 = 5 for z max.
    area->_revert = true;
    area->ClampXMin = 2;
    area->ClampZMax = 15;
    Frames(1, Step);
    EXPECT_FLOAT_EQ(area->_clampPositionXMin, -2);
    EXPECT_FLOAT_EQ(area->_clampPositionZMax, 5);
    EXPECT_FLOAT_EQ(area->ClampXMin, 2) << "the authored set is kept";
}

TEST_F(GameCamera, TheFollowedColliderEnteringAnAreaHandsItToTheCamera) {
    Build();
    auto* zone = ef::GameObject::Create("Room Camera Area");
    zone->GetTransform()->SetPosition({0, 0, 10});
    // Centred at z 10 and 4 deep, the zone begins at z 8, well away from the head at the origin.
    zone->AddComponent<ef::BoxCollider>()->SetSize({4, 2, 4});
    zone->GetComponent<ef::BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<game::CameraArea>();
    auto* collector = target->GetGameObject();
    auto* sphere = collector->AddComponent<ef::SphereCollider>();
    sphere->SetIsTrigger(true);
    collector->AddComponent<game::CameraAreaController>();
    // Steps with the head outside first, so the area found afterwards can only come from entering
    // the zone.
    Frames(2, Step);
    EXPECT_EQ(rig->Area(), nullptr);
    target->SetPosition({0, 0, 10});
    // The position is set directly, so physics steps are needed before the overlap is noticed and
    // passed on to the camera.
    Frames(2, Step);
    EXPECT_EQ(rig->Area(), zone->GetComponent<game::CameraArea>());
}

TEST_F(GameCamera, VisibilityIsReportedUntilTheLevelFinishes) {
    Build();
    auto* notifier = ef::GameObject::Create("Guard")->AddComponent<game::CameraVisibleNotifier>();
    std::vector<bool> seen;
    // Collects the reports in order; a false is expected before anything has become visible.
    notifier->VisibleChanged().Subscribe([&](bool v) { seen.push_back(v); });
    Frames(1, Step);
    notifier->OnBecameVisible();
    EXPECT_TRUE(notifier->IsVisible());
    // The level must finish before the invisible call, or that call would be reported as usual.
    level->WinLevel();
    notifier->OnBecameInvisible();
    EXPECT_TRUE(notifier->IsVisible()) << "ignored after the finish";
    // The initial false and one true; a third entry would mean that the change after the win got
    // through.
    EXPECT_THAT(seen, ElementsAre(false, true));
}

}  // namespace
