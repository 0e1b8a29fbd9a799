// On-screen pointers at world objects, on a portrait phone screen with a camera at the
// origin looking along +Z: a pointer sticks to the edge of its panel turned toward a target
// off screen, shrinks away once the target is on screen, mirrors a target behind the
// camera, and goes at the level's finish.
#include <cmath>

#include "InterfaceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/Arrow.h"
#include "game/interface/ArrowsPanel.h"
#include "game/interface/SmallOctopusArrow.h"
#include "game/ai/PatrolingEnemy.h"

namespace {

// The panel spans the whole 1080x1920 canvas; the pointer is 200 units square, so its
// centre stays within 440 units of the middle sideways and 860 up or down.
constexpr float EdgeX = 540 - 100;
constexpr float EdgeY = 960 - 100;

class Pointers : public uitest::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        Load(R"([
            {"id": 20, "name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "id": 21, "_fieldOfView": 60}]},
            {"id": 30, "name": "Pointers", "parent": 10, "components": [
                {"type": "RectTransform", "id": 31, "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                {"type": "ArrowsPanel", "id": 32}]},
            {"id": 40, "name": "Guard", "position": [0, 0, 10]},
            {"id": 41, "name": "Pointer", "parent": 40, "active": false, "components": [
                {"type": "RectTransform", "id": 42, "_sizeDelta": [200, 200]},
                {"type": "Arrow", "id": 43, "_rotateTransform": {"ref": 44}, "_icon": {"ref": 46}}]},
            {"id": 44, "name": "Turn", "parent": 41, "components": [{"type": "RectTransform", "id": 45}]},
            {"id": 47, "name": "Icon", "parent": 41, "components": [
                {"type": "RectTransform", "id": 48, "_sizeDelta": [80, 80]},
                {"type": "Image", "id": 46, "_sprite": "circle"}]}])");
        arrow = Find<game::Arrow>("Pointer");
        target = Find<ef::Transform>("Guard");
        arrow->Init();
        arrow->SetTarget(target);
    }

    /// The pointer's place on its panel (canvas units from the middle) and its turn.
    ef::Vector3 Local() const { return arrow->GetTransform()->GetLocalPosition(); }
    float Turn() const { return arrow->_rotateTransform->GetLocalEulerAngles().z; }
    float Scale() const { return arrow->GetTransform()->GetLocalScale().x; }
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

    game::Arrow* arrow = nullptr;
    ef::Transform* target = nullptr;
};

TEST_F(Pointers, SetUpMovesThePointerOntoThePanelOnce) {
    EXPECT_EQ(arrow->GetTransform()->GetParent(), game::ArrowsPanel::Panel()->GetTransform());
    arrow->Init();
    EXPECT_EQ(arrow->GetTransform()->GetParent(), game::ArrowsPanel::Panel()->GetTransform());
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf()) << "hidden until activated";
}

TEST_F(Pointers, APointerIsHiddenWhileItsTargetIsOnScreenAndShownAtTheEdgeOnceItLeaves) {
    target->SetPosition({1, 0.5f, 10});  // a little right of the middle of the view
    arrow->Activate();
    Seconds(0.7f);
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_NEAR(Scale(), 0, 1e-4f) << "shrunk away over the target";

    target->SetPosition({60, 0, 10});  // far off to the right
    Seconds(0.7f);
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_NEAR(Scale(), 1, 1e-4f);
    EXPECT_NEAR(Local().x, EdgeX, 0.5f);

    target->SetPosition({1, 0.5f, 10});  // back on screen
    Seconds(0.7f);
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_NEAR(Scale(), 0, 1e-4f);
}

TEST_F(Pointers, AnOffScreenTargetPutsThePointerOnTheNearestEdgeTurnedTowardIt) {
    struct Case {
        const char* where;
        ef::Vector3 target;
        float x, y;  ///< expected place on the panel
        float turn;  ///< expected Z turn of the arrowhead, degrees (NAN: only clockwise)
    };
    const Case cases[] = {
        {"straight above", {0, 80, 10}, 0, EdgeY, 0},
        {"right, level with the middle", {60, 0, 10}, EdgeX, 0, -90},
        {"left, level with the middle", {-60, 0, 10}, -EdgeX, 0, 90},
        {"straight below", {0, -80, 10}, 0, -EdgeY, 180},
        {"up and to the right", {60, 80, 10}, EdgeX, EdgeY, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        target->SetPosition(c.target);
        arrow->Activate();
        Frames(3);
        EXPECT_TRUE(arrow->IsShown());
        EXPECT_NEAR(Local().x, c.x, 0.5f);
        EXPECT_NEAR(Local().y, c.y, 0.5f);
        if (!std::isnan(c.turn)) EXPECT_NEAR(std::fabs(Wrapped(Turn() - c.turn)), 0, 0.5f);
        else EXPECT_LT(Wrapped(Turn()), 0) << "a target up and right turns the arrowhead clockwise";
    }
}

TEST_F(Pointers, ATargetBehindTheCameraIsMirroredBackAndTurnedRound) {
    // Behind the camera and to its left: the projection comes out mirrored to the right.
    target->SetPosition({-60, 0, -10});
    arrow->Activate();
    Frames(3);
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_NEAR(Local().x, -EdgeX, 0.5f) << "the pointer sits on the side the target is on";
    // Turned to the mirrored point (right, -90) and then round by -180: pointing left.
    EXPECT_NEAR(std::fabs(Wrapped(Turn() - 90)), 0, 0.5f);
}

TEST_F(Pointers, TheLevelsFinishAndDeactivateHideThePointerForGood) {
    target->SetPosition({60, 0, 10});
    arrow->Activate();
    Frames(3);
    ASSERT_TRUE(arrow->IsShown());
    Level().WinLevel();
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(arrow->IsShown());
    Frames(3);
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf()) << "tracking has stopped";

    // Removing the tracker (a collected piece removes it) leaves nothing on screen either.
    arrow->Activate();
    Frames(3);
    ef::Object::Destroy(arrow);
    Frames(1);
    EXPECT_FALSE(Find<ef::RectTransform>("Pointer")->GetGameObject()->ActiveSelf());
}

TEST_F(Pointers, TheIconTakesASkinPictureOrAnAtlasSprite) {
    arrow->SetIcon("hand");
    EXPECT_EQ(arrow->_icon->SpriteName(), "hand");
}

// The shipped guard carries its pointer below its own skeleton, and a level's roster holds
// its guards back a moment, their animators already posing the bones they find by name:
// the pointer's nodes must not be among them. The arrowhead keeps riding round the disc,
// turned toward the guard.
class GuardPointer : public uitest::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        ef::Paths::SetAssetRoot(std::string(EIGHTFOLD_SOURCE_DIR) + "/assets");
        ef::Log::SetEcho(false);
        Load(R"([
            {"id": 20, "name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "id": 21, "_fieldOfView": 60}]},
            {"id": 30, "name": "Pointers", "parent": 10, "components": [
                {"type": "RectTransform", "id": 31, "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                {"type": "ArrowsPanel", "id": 32}]},
            {"id": 50, "name": "Enemies", "components": [{"type": "EnemiesManager", "id": 51}]},
            {"id": 40, "prefab": "prefabs/guards/SecurityGuard.json", "name": "Guard", "parent": 50,
             "position": [0, -1, 10]}])");
        Seconds(1.0f);  // the roster holds its guards back a moment at the start
    }
};

TEST_F(GuardPointer, TheArrowheadRidesRoundTheDiscTowardTheGuard) {
    game::PatrolingEnemy* guard = Find<game::PatrolingEnemy>("Guard");
    ASSERT_NE(guard, nullptr);
    game::Arrow* arrow = dynamic_cast<game::Arrow*>(guard->Arrow());
    ASSERT_NE(arrow, nullptr);
    ef::Transform* turn = arrow->_rotateTransform.Get();
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(turn->Children().size(), 1u);
    ef::Transform* arrowhead = turn->Children()[0];
    ef::RectTransform* placed = arrowhead->GetGameObject()->GetComponent<ef::RectTransform>();
    ASSERT_NE(placed, nullptr);
    const float radius = placed->AnchoredPosition().y;
    ASSERT_GT(radius, 50) << "the arrowhead sits beyond the disc";

    struct Case {
        const char* where;
        ef::Vector3 guard;
        ef::Vector2 direction;  ///< from the pointer's middle to its arrowhead, on screen
    };
    const Case cases[] = {
        {"off to the right", {60, -1, 10}, {1, 0}},
        {"off to the left", {-60, -1, 10}, {-1, 0}},
        {"far above", {0, 80, 10}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        guard->GetTransform()->SetPosition(c.guard);
        arrow->Activate();
        Seconds(1.0f);  // the guard's idle pose plays meanwhile
        ASSERT_TRUE(arrow->IsShown());
        const ef::Vector3 middle = arrow->GetTransform()->GetPosition();
        const ef::Vector3 head = arrowhead->GetPosition();
        // Canvas units become pixels by the canvas's scale (1 on the reference screen).
        const ef::Vector2 offset(head.x - middle.x, head.y - middle.y);
        EXPECT_NEAR(offset.x, c.direction.x * radius, 1.0f);
        EXPECT_NEAR(offset.y, c.direction.y * radius, 1.0f);
        EXPECT_NEAR(arrowhead->GetLocalPosition().y, radius, 1e-3f) << "nothing else moves the arrowhead";
    }
}

}  // namespace
