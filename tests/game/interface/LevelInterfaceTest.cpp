// The shipped level's interface as a phone player meets it: the menu, the first tap,
// pausing and resuming through the on-screen buttons.
#include "InterfaceFixture.h"
#include "engine/core/StateDump.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/DarkPanel.h"
#include "game/interface/FinishPanel.h"
#include "game/interface/LevelNumber.h"
#include "game/interface/UIMoveTween.h"

namespace {

using uitest::InterfaceTest;

// Plays the shipped level through its on-screen interface, tapping screen points and running
// frames so that fades and tweens can finish before the checks. The first test walks from menu to
// play, pause and back to play at fixed points, each tap relying on the screen the previous one
// opened. The second repeats the walk on three screen sizes, finds its buttons by their drawn
// rectangles and goes on to the finish panel. Screen reads the current view from the state dump,
// while Shown asks the tween on a named object.
class LevelInterface : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        LoadShippedLevel();
        Frames(1);
    }
    std::string Screen() { return ef::StateDump::Collect("interface")["screen"]; }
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

    // Screen points count from the bottom left, so y 1720 lies 200 pixels below the top edge.
    Tap({110, 1720});  // the pause button, top left
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_EQ(Screen(), "pause");
    // The time scale is 0 here, so these 30 frames bring no game time; the switch has to appear
    // without it.
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Vibration")) << "the switch is offered on the pause screen";

    Tap({540, 960});  // continue
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_EQ(Screen(), "play");
    EXPECT_FALSE(AnyErrors());
}

/// The screen rectangle of the object of that name.
ef::Rect ScreenRectOf(ef::Engine& engine, const std::string& name) {
    for (auto* rect : engine.FindObjectsOfType<ef::RectTransform>())
        if (rect->GetGameObject()->GetName() == name) return rect->ScreenRect();
    // An empty rectangle would pass the bounds checks in the test below, so this reported failure
    // is what exposes a missing name.
    ADD_FAILURE() << "no interface object named " << name;
    return {};
}

TEST_F(LevelInterface, EveryScreenFitsInsideTheTallAndTheSmallPhones) {
    // The first two share the 9:16 shape of the canvas reference at different sizes; the third is
    // narrower for its height, 9:19.5.
    const ef::Vector2 screens[] = {{1080, 1920}, {720, 1280}, {1440, 3120}};
    const char* menu[] = {"Level Number", "Wallet", "Vibration", "Tap To Play", "Hand"};
    const char* pause[] = {"Pause Button", "Title", "Continue", "Restart", "Vibration"};
    const char* finish[] = {"Finish Panel", "Claim", "Wallet"};
    for (ef::Vector2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // SetUp has already loaded a level, so each size begins with a new engine and an erased
        // progress record. The screen size is set before loading, so the level is laid out for it
        // from its first frame.
        Restart();
        ef::Input::SetScreenSize(screen);
        LoadShippedLevel();
        auto inside = [&](const char* name) {
            ef::Rect r = ScreenRectOf(*engine, name);
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.width, screen.x) << name;
            EXPECT_LE(r.y + r.height, screen.y) << name;
        };
        Seconds(1.5f);
        for (const char* name : menu) inside(name);
        // The level number's plate holds two digits and keeps clear of the wallet.
        ef::Text* number = Find<game::LevelNumber>("Level Number")->GetGameObject()->GetComponentInChildren<ef::Text>();
        ASSERT_NE(number, nullptr);
        const ef::Rect plate = ScreenRectOf(*engine, "Level Number");
        // Pixels per canvas unit, taking the text's box to be as wide as the plate. At a scale of
        // 0.75, a text 200 units wide reaches 75 pixels right of the centre.
        const float scale = plate.width / number->GetRectTransform()->Size().x;
        number->SetText("LEVEL 88");
        const float textRight = plate.Center().x + number->PreferredSize().x * scale / 2;
        EXPECT_LT(textRight, plate.x + plate.width);
        EXPECT_LT(plate.x + plate.width, ScreenRectOf(*engine, "Wallet").x);

        Tap(screen * 0.5f);
        Seconds(0.5f);
        Tap(ScreenRectOf(*engine, "Pause Button").Center());
        EXPECT_EQ(ef::Time::TimeScale(), 0) << "the pause button is where it is drawn";
        Seconds(0.5f);
        for (const char* name : pause) inside(name);
        Tap(ScreenRectOf(*engine, "Continue").Center());
        EXPECT_EQ(ef::Time::TimeScale(), 1);

        Level().WinLevel();
        // Leaves time for the finish panel to arrive before its pieces are measured.
        Seconds(3.5f);
        for (const char* name : finish) inside(name);
    }
}

}  // namespace
