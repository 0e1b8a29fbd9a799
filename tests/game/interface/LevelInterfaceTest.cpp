// The shipped level's interface as a phone player meets it: the menu, the first tap,
// pausing and resuming through the on-screen buttons.
#include "InterfaceFixture.h"
#include "engine/core/StateDump.h"
#include "game/interface/DarkPanel.h"
#include "game/interface/UIMoveTween.h"

namespace {

using uitest::InterfaceTest;

class LevelInterface : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The level makes its own record, as a level started on its own does.
        gctest::ResetRunState();
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
        engine->LoadSceneImmediate(1);
        Frames(1);
    }
    std::string Screen() { return ef::StateDump::Collect()["interface"]["screen"]; }
    bool Shown(const std::string& name) { return Find<game::UIMoveTween>(name)->IsShown(); }
};

TEST_F(LevelInterface, TheFirstTapStartsPlayAndThePauseButtonsStopAndRestartTime) {
    ASSERT_NE(game::DarkPanel::Instance(), nullptr);
    EXPECT_TRUE(game::DarkPanel::Instance()->IsCovering());
    Seconds(1.5f);
    EXPECT_FALSE(game::DarkPanel::Instance()->IsCovering()) << "the fade has cleared the view";
    EXPECT_EQ(Screen(), "menu");
    EXPECT_TRUE(Shown("Vibration"));
    EXPECT_FALSE(Shown("Pause Button"));

    Tap({540, 700});  // the play area
    Seconds(0.5f);
    EXPECT_EQ(Screen(), "play");
    EXPECT_FALSE(Shown("Vibration"));
    EXPECT_TRUE(Shown("Pause Button"));

    Tap({110, 1720});  // the pause button, top left
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_EQ(Screen(), "pause");
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Vibration")) << "the switch is offered on the pause screen";

    Tap({540, 960});  // continue
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_EQ(Screen(), "play");
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
