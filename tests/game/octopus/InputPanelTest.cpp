// The touch panel: what a finger becomes, in which order, and when it is ignored; the
// screen proportion search; the on-screen stick that follows the same finger.
#include <gmock/gmock.h>

#include "OctopusFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/octopus/AdaptiveScreen.h"
#include "game/octopus/Joystick.h"

using namespace octotest;
using ::testing::ElementsAre;

namespace {

// Feeds the touch panel made-up finger events and checks what it reports, in what order, and when
// it stays silent. Down, Up and FingerAt queue a pointer event and run one 0.02 s frame; Down and
// Up then also call the panel's own handler, so the engine has taken in the event before the panel
// hears of it. The tests call Build first, since it creates the panel and level they subscribe to,
// and record the signals in vectors or counters. The screen proportion test needs none of this and
// calls a static function.
class TouchPanel : public OctopusTest {
protected:
    void SetUp() override {
        OctopusTest::SetUp();
        // The input state sits behind static calls and outlives a test's engine. Some tests end
        // with the finger still down, which would otherwise leak into the next one.
        ef::Input::Reset();
    }
    /// Moves finger 0 to (x, y) as the platform would, and runs one frame (one physics step
    /// at the fixture's frame length 1/50).
    void FingerAt(float x, float y) {
        ef::Input::QueuePointer({ef::PointerPhase::Move, 0, {x, y}});
        engine->Frame(0.02f);
    }
    void Down(float x, float y) {
        ef::Input::QueuePointer({ef::PointerPhase::Down, 0, {x, y}});
        engine->Frame(0.02f);
        panel->PointerDown({x, y});
    }
    void Up(float x, float y) {
        ef::Input::QueuePointer({ef::PointerPhase::Up, 0, {x, y}});
        engine->Frame(0.02f);
        panel->PointerUp({x, y});
    }
};

TEST_F(TouchPanel, TheFirstTapStartsTheLevelBeforeTheTouchIsReported) {
    Build();
    std::vector<std::string> order;
    level->GameViewShown().Subscribe([&] { order.push_back("GameViewShown"); });
    level->LevelStarted().Subscribe([&] { order.push_back("LevelStarted"); });
    panel->TapDownPoint().Subscribe([&](ef::Vector3 p) { order.push_back("TapDownPoint " + std::to_string(int(p.x))); });
    panel->TapDown().Subscribe([&] { order.push_back("TapDown"); });
    Down(540, 600);
    Up(540, 600);
    // The second press adds only its own two entries, with its own x of 300: the view and start
    // signals belong to the first press alone.
    Down(300, 600);
    EXPECT_THAT(order, ElementsAre("GameViewShown", "LevelStarted", "TapDownPoint 540", "TapDown", "TapDownPoint 300",
                                   "TapDown"));
}

TEST_F(TouchPanel, EveryPhysicsStepReportsTheOffsetFromTheTouchDownPoint) {
    Build();
    std::vector<ef::Vector3> drags;
    panel->DragDirectionNoNormilize().Subscribe([&](ef::Vector3 v) { drags.push_back(v); });
    Down(540, 600);
    // Drops whatever the frame inside Down reported, so the list holds one entry per FingerAt
    // below.
    drags.clear();
    FingerAt(560, 650);
    FingerAt(560, 650);  // held still: the same offset again, not zero
    FingerAt(540, 600);  // back at the start: zero
    // Screen x stays x and screen y becomes z: (560 - 540, 650 - 600) gives (20, 0, 50).
    EXPECT_THAT(drags, ElementsAre(ef::Vector3(20, 0, 50), ef::Vector3(20, 0, 50), ef::Vector3(0)));
    Up(540, 600);
    drags.clear();
    FingerAt(700, 700);
    EXPECT_TRUE(drags.empty());
}

TEST_F(TouchPanel, AStoppedPanelIgnoresATouchAndItsReleaseAndStoppingTwiceLiftsOnce) {
    Build();
    int ups = 0, taps = 0;
    panel->TapUpPoint().Subscribe([&](ef::Vector3) { ++ups; });
    panel->TapDown().Subscribe([&] { ++taps; });
    Down(540, 600);
    panel->SetStop(true);
    panel->SetStop(true);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());

    // Down and Up call the panel's handlers directly, so it is the panel that must refuse them;
    // being inactive does not keep these calls away.
    Down(100, 100);
    Up(100, 100);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(ups, 1);

    panel->SetStop(false);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    Down(100, 100);
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchPanel, AFingerHeldWhileThePanelStopsAndResumesStillLifts) {
    Build();
    std::vector<std::string> order;
    panel->TapUpPoint().Subscribe([&](ef::Vector3) { order.push_back("TapUpPoint"); });
    panel->TapUp().Subscribe([&] { order.push_back("TapUp"); });
    Down(540, 600);
    panel->SetStop(true);   // the stop lifts the finger's point, not the tap
    panel->SetStop(false);
    Up(540, 600);           // the release of a resumed panel is not ignored
    // The first entry comes from the stop, the pair after it from the real release.
    EXPECT_THAT(order, ElementsAre("TapUpPoint", "TapUpPoint", "TapUp"));
    EXPECT_FALSE(panel->IsDragged());
}

TEST_F(TouchPanel, TheLevelsEndLiftsTheFingerForGood) {
    Build();
    std::vector<std::string> order;
    panel->TapUpPoint().Subscribe([&](ef::Vector3) { order.push_back("TapUpPoint"); });
    panel->TapUp().Subscribe([&] { order.push_back("TapUp"); });
    Down(540, 600);
    level->WinLevel();
    Frames(3);
    // No Up was sent: the win alone yields both signals, where SetStop(true) yields only the
    // point.
    EXPECT_THAT(order, ElementsAre("TapUpPoint", "TapUp"));
    int taps = 0, drags = 0;
    panel->TapDown().Subscribe([&] { ++taps; });
    panel->DragDirectionNoNormilize().Subscribe([&](ef::Vector3) { ++drags; });
    Down(540, 600);
    FingerAt(600, 700);
    EXPECT_EQ(taps + drags, 0) << "the panel stays stopped";
}

TEST(AdaptiveScreenProportion, TallPhoneScreensAreSevenByFourAndOddOnesKeepPixels) {
    struct Case {
        int w, h;
        float viewW, viewH;
    } cases[] = {
        {1080, 1920, 2 * 5.0f * 4 / 7, 10},  // 1920 div 7 = 274, 1080 div 4 = 270
        {1000, 1000, 10, 10},                 // square: 1:1 at once
        {1, 997, 1, 997},                    // nothing fits: pixels stay pixels
    };
    for (const Case& c : cases) {
        // The 5 is half the view's height, so a matched proportion gives height 10. The phone's
        // width is then 10 * 4 / 7 = 5.714, not the 5.625 that its exact pixels would give, and
        // the tolerance tells the two apart.
        ef::Vector2 view = game::AdaptiveScreen::ProportionalViewSize(c.w, c.h, 5, false);
        EXPECT_NEAR(view.x, c.viewW, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(view.y, c.viewH, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST_F(TouchPanel, TheStickShowsWhereTheFingerWentDownAndHoldsTheKnobInsideTheRing) {
    Build();
    auto picture = [](const char* name, float width) {
        auto* go = ef::GameObject::Create(name);
        go->AddComponent<ef::RectTransform>()->SetSize({width, width});
        return go;
    };
    auto* stick = ef::GameObject::Create("Joystick")->AddComponent<game::Joystick>();
    stick->_outer = picture("Ring", 200);
    stick->_inner = picture("Knob", 80);
    // The knob's reach is the ring's radius less this bias: 200 / 2 - 20 = 80.
    stick->_innerBias = 20;
    Frames(1);
    EXPECT_FALSE(stick->_outer->ActiveSelf()) << "hidden until a touch";

    Down(540, 600);
    EXPECT_TRUE(stick->_outer->ActiveSelf());
    EXPECT_EQ(stick->_outer->GetTransform()->GetPosition(), ef::Vector3(540, 600, 0));
    FingerAt(560, 610);  // inside the reach of 100 - 20
    EXPECT_NEAR(glm::distance(stick->_inner->GetTransform()->GetPosition(), ef::Vector3(560, 610, 0)), 0, 1e-3f);
    // The offset is 500 long, so it is scaled by 80 / 500 = 0.16, which turns (300, 400) into (48,
    // 64) and keeps its direction.
    FingerAt(840, 1000);  // far out: (300, 400) held to 80 pixels
    EXPECT_NEAR(glm::distance(stick->_inner->GetTransform()->GetPosition(), ef::Vector3(540 + 48, 600 + 64, 0)), 0,
                1e-3f);
    Up(840, 1000);
    EXPECT_FALSE(stick->_inner->ActiveSelf());

    // The Ref tests false once its object is destroyed; the raw pointer could not tell.
    ef::Ref<game::Joystick> kept(stick);
    level->DefeetLevel();
    Frames(2);
    EXPECT_FALSE(kept) << "the stick goes with the level's end";
}

}  // namespace
