// Every shipped level scene played as a player would, through the real touch panel: the
// first tap starts the level, a drag crawls the head forward, and a wall stops it.
#include <cmath>
#include <limits>

#include "game/game_controller/ShippedLevelFixture.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/serialize/SceneLoader.h"
#include "game/game_controller/LevelController.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/Movment.h"

using namespace gctest;

namespace {

// Plays shipped scenes with queued finger events and checks that a level can be started, crawled
// through and not escaped. PlayLoadedLevel is the shared run: it takes whichever scene is loaded,
// finds the level, head and length budget through their Instance calls, and needs its stages in
// order, as the crawl's end is where the wall is looked for. One test loops over the scenes from 1
// up, one gets to a level through a save file, and one looks at the start-up scene only. The mask
// picks layer 6, the one the wall ray tests.
constexpr int ObstacleMask = 1 << 6;

class LevelScenes : public gctest::ShippedLevelTest {
protected:

    ef::Vector3 Head() const { return game::Movment::Instance()->GetTransform()->GetPosition(); }

    /// Plays the level scene now loaded: tap, crawl up the screen, then turn left into
    /// whatever obstacle lies that way and keep pushing.
    void PlayLoadedLevel() {
        Frames(30);  // the movement's start routine lays the first sample
        game::LevelController* level = game::LevelController::Instance();
        game::Movment* movment = game::Movment::Instance();
        ASSERT_NE(level, nullptr) << "no LevelController";
        ASSERT_NE(movment, nullptr) << "no octopus";
        ASSERT_NE(game::LenthController::Instance(), nullptr) << "no length budget";
        EXPECT_FALSE(level->LevelIsStarted()) << "the level waits for the first tap";

        Finger(ef::PointerPhase::Down, 540, 600);
        Frames(1);
        EXPECT_TRUE(level->LevelIsStarted()) << "the first tap starts the level";

        ef::Vector3 start = Head();
        Finger(ef::PointerPhase::Move, 540, 900);  // up the screen: north, +z
        Frames(60);
        ef::Vector3 crawled = Head();
        EXPECT_GT(crawled.z - start.z, 1.5f) << "a second's drag up the screen crawls the head north";
        EXPECT_NEAR(crawled.x, start.x, 0.2f);
        EXPECT_GT(movment->Lenth(), 1.5f);

        ef::RaycastHit wall;
        // Must be a fatal check: the collider is dereferenced right after it.
        ASSERT_TRUE(ef::Physics::Raycast(crawled, {-1, 0, 0}, wall, 30, ObstacleMask)) << "nothing to the west";
        SCOPED_TRACE("west of the head: " + wall.collider->GetGameObject()->GetName());
        float westmost = std::numeric_limits<float>::max();
        bool pushedBack = false;
        // Drags count from the press at (540, 600), so this is 300 pixels due left, although the
        // finger itself jumps diagonally from (540, 900).
        Finger(ef::PointerPhase::Move, 240, 600);  // left: west, -x
        // Frames to cover the distance at 60 a second, plus two seconds to turn and push. A wall 6
        // away at speed 2 gives 180 + 120 = 300.
        int frames = int(std::ceil(wall.distance / movment->_moveSpeed * 60)) + 120;
        int offScreen = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Contact pulls the head back, so where it ends up proves nothing; the furthest point
            // west and any pull-back are gathered frame by frame.
            westmost = std::min(westmost, Head().x);
            pushedBack = pushedBack || movment->IsMovingBack();
            ef::Vector3 v = ef::Camera::Main()->WorldToViewportPoint(Head());
            offScreen += (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z <= 0) ? 1 : 0;
        }
        EXPECT_EQ(offScreen, 0) << "frames with the head outside the screen";
        EXPECT_LT(westmost, wall.point.x + 1.0f) << "the head reached the obstacle";
        EXPECT_GT(westmost, wall.point.x) << "the head went through the obstacle";
        EXPECT_TRUE(pushedBack) << "touching the obstacle pulls the head back";
        Finger(ef::PointerPhase::Up, 240, 600);
        Frames(2);
        EXPECT_FALSE(AnyErrors());
    }
};

TEST_F(LevelScenes, EveryLevelStartsOnTheFirstTapCrawlsAndIsWalledIn) {
    // With fewer scenes the loop would pass without playing a level.
    ASSERT_GE(engine->SceneCount(), 2);
    for (int scene = 1; scene < engine->SceneCount(); ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
        engine->LoadSceneImmediate(scene);
        // A fatal failure in there returns from that method only, so the remaining scenes are
        // still played.
        PlayLoadedLevel();
    }
}

TEST_F(LevelScenes, TheStartUpSceneShowsATitleWhileTheLevelLoads) {
    engine->LoadSceneImmediate(0);
    EXPECT_NE(ef::Camera::Main(), nullptr) << "without a camera the first frame is black";
    bool titled = false;
    for (ef::Text* text : engine->FindObjectsOfType<ef::Text>()) titled = titled || text->GetText() == "EIGHTFOLD";
    EXPECT_TRUE(titled);
}

TEST_F(LevelScenes, ALevelPastTheLastSceneFromTheSaveIsPlayable) {
    // Written before scene 0 loads, because that scene picks the level from the save.
    WriteFile(ProgressPath(),
              R"({"LastLevel":7,"_currencies":{"_keys":[0],"_values":[10]},"_currentVersion":0.103})");
    engine->LoadSceneImmediate(0);
    Frames(5);
    ASSERT_GE(engine->ActiveScene().buildIndex, 1) << "the start-up scene loads the saved level";
    PlayLoadedLevel();
}

}  // namespace
