// The length gauge, the reverse button and the hint at the length budget, on a small
// octopus built in code.
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/interface/DraggableMoveBackButton.h"
#include "game/interface/LabelTutorial.h"
#include "game/interface/LenthVisualizer.h"
#include "game/interface/MaxLenthNotify.h"
#include "game/interface/TutorialTips.h"
#include "game/octopus/OctopusFixture.h"

namespace {

using ef::Vector2;

// Puts an octopus with a limited length budget next to a hand-built canvas and checks how
// crawling, reversing and budget changes reach the button, the tip, the hint and the gauge. Each
// test calls Build before BuildInterface, so the octopus and its budget exist when the interface
// starts. StepForward then lengthens the tentacle, Frames lets time pass, and Press sends pointer
// events through the input queue. The button's listeners record what comes back in clicks, drags
// and clickUps, which the tests compare with the tentacle's length.
class Gauge : public octotest::OctopusTest {
protected:
    void SetUp() override {
        OctopusTest::SetUp();
        // Input state is static and outlives a test, so it is cleared here and again in TearDown;
        // otherwise a pointer left down could leak into the next test.
        ef::Input::Reset();
        ef::Input::SetScreenSize({1080, 1920});
        game::ProgressObserver::CreateProgressObserver();
    }
    void TearDown() override {
        ef::Input::Reset();
        OctopusTest::TearDown();
    }

    // Both anchors sit at the parent's lower-left corner, so positions count from there. The
    // canvas reference equals the screen size, which makes canvas units equal pixels and lets
    // Press reuse a button's position as a pointer position.
    ef::RectTransform* Node(const char* name, ef::Transform* parent, Vector2 position, Vector2 size) {
        auto* rt = ef::GameObject::Create(name, parent)->AddComponent<ef::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    /// The play view's length pieces: the reverse button, the tip label, the hint and the
    /// gauge (from y 400 to y 1400 at x 100).
    void BuildInterface(int dragUpdate = game::DraggableButon::Normal) {
        auto* canvas = ef::GameObject::Create("Canvas")->AddComponent<ef::Canvas>();
        canvas->SetReferenceResolution({1080, 1920});
        ef::Transform* root = canvas->GetTransform();

        ef::RectTransform* buttonRect = Node("Reverse", root, {900, 300}, {200, 200});
        buttonRect->GetGameObject()->AddComponent<ef::Image>();
        button = buttonRect->GetGameObject()->AddComponent<game::DraggableMoveBackButton>();
        // Taken as an int so that a test can also pass a value the button does not support.
        button->_dragUpdate = dragUpdate;
        button->_limitAnimation = ef::GameObject::Create("Limit", buttonRect->GetTransform());
        button->_tutorialAnimation = ef::GameObject::Create("Hand", buttonRect->GetTransform());
        button->ClickActions.AddListener([this] { ++clicks; });
        button->DragActions.AddListener([this] { ++drags; });
        button->ClickUpActions.AddListener([this] { clickUps.push_back(ef::Time::TimeSinceStart()); });

        ef::RectTransform* labelRect = Node("Tip", root, {540, 1500}, {900, 120});
        label = labelRect->GetGameObject()->AddComponent<game::LabelTutorial>();
        label->_text = labelRect->GetGameObject()->AddComponent<ef::Text>();
        ef::GameObject::Create("Tips")->AddComponent<game::TutorialTips>();
        ef::GameObject::Create("Notify")->AddComponent<game::MaxLenthNotify>();

        ef::RectTransform* gaugeRect = Node("Gauge", root, {100, 900}, {60, 1000});
        gaugeRect->GetGameObject()->AddComponent<ef::Image>()->SetImageType(ef::Image::Type::Filled);
        // The object stays inactive while the gauge is added and its references are filled in;
        // switching it on afterwards means it starts with all of them set.
        gaugeRect->GetGameObject()->SetActive(false);
        gauge = gaugeRect->GetGameObject()->AddComponent<game::LenthVisualizer>();
        gauge->_start = Node("Start", root, {100, 400}, {1, 1})->GetTransform();
        gauge->_end = Node("End", root, {100, 1400}, {1, 1})->GetTransform();
        gauge->_maxLenthSlider = Node("Slider", root, {100, 400}, {80, 10})->GetTransform();
        gauge->_line = Node("Line", gaugeRect->GetTransform(), {-60, 0}, {10, 100})->GetTransform();
        gauge->_max = Node("Max", gaugeRect->GetTransform(), {0, 520}, {40, 40})->GetTransform();
        gauge->_maxEndPosition = {0, 560, 0};
        gauge->_minCurve = 40;
        gaugeRect->GetGameObject()->SetActive(true);
        Frames(2);
    }

    /// Presses the reverse button, holds it `seconds`, lets go.
    void Press(float seconds) {
        // Must match the place of the Reverse node in BuildInterface, or the press misses the
        // button.
        Vector2 at(900, 300);
        ef::Input::QueuePointer({ef::PointerPhase::Down, 0, at});
        // Seconds become whole frames at 60 per second, and the added half rounds to nearest: 0.1
        // s gives 6 frames, 0.05 s gives 3.
        Frames(static_cast<int>(seconds * 60 + 0.5f));
        ef::Input::QueuePointer({ef::PointerPhase::Up, 0, at});
        // Read before the frame that handles the release, so a delay measured from it can include
        // up to a frame of rounding.
        releasedAt = ef::Time::TimeSinceStart();
        Frames(1);
    }

    /// Crawls until the budget stops the tentacle.
    void CrawlToTheBudget() {
        // The cap of 400 steps turns a budget that is never reached into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 400 && !budget->IsMaxLenthReached(); ++i) {
            StepForward(1);
            Frames(1);
        }
        ASSERT_TRUE(budget->IsMaxLenthReached());
    }

    game::DraggableMoveBackButton* button = nullptr;
    game::LabelTutorial* label = nullptr;
    game::LenthVisualizer* gauge = nullptr;
    int clicks = 0, drags = 0;
    std::vector<double> clickUps;
    double releasedAt = 0;
};

TEST_F(Gauge, ATapPullsBackTheOnceLengthAndReportsTheReleaseAfterwards) {
    Build({.budget = 6});
    BuildInterface();
    StepForward(120);
    const float before = movment->Lenth();
    ASSERT_GT(before, 3.0f);

    // Six frames, 0.1 s, stay under the 0.15 s after which a press counts as a hold.
    Press(0.1f);
    Frames(60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drags, 0);
    ASSERT_EQ(clickUps.size(), 1u);
    // The release is reported 0.05 s late, about 3 frames; the tolerance of one and a half frames
    // absorbs the rounding to frame boundaries.
    EXPECT_NEAR(clickUps[0] - releasedAt, 0.05, 1.5 / 60);
    EXPECT_NEAR(movment->Lenth(), before - movment->_moveBackOnceLenth, 0.2f);
    EXPECT_FALSE(movment->IsMovingBack());
}

TEST_F(Gauge, AHoldPullsBackEveryFrameFromTheTapTimeOnUntilLetGo) {
    Build({.budget = 20});
    BuildInterface();
    StepForward(400);
    const float before = movment->Lenth();

    // 60 frames are held and the first 0.15 s, 9 frames, pass before dragging begins, which leaves
    // the 51 drags expected below.
    Press(1.0f);
    const float afterHold = movment->Lenth();
    Frames(30);
    EXPECT_EQ(clicks, 0);
    // One per frame from the first frame after 0.15 s until the release.
    EXPECT_NEAR(drags, 51, 3);
    EXPECT_EQ(clickUps.size(), 1u);
    EXPECT_LT(afterHold, before - 2.0f);
    EXPECT_EQ(movment->Lenth(), afterHold) << "letting go stops the pull-back";
}

TEST_F(Gauge, AnUnknownDragUpdateIgnoresTheHoldButStillTaps) {
    Build({.budget = 6});
    BuildInterface(1);
    StepForward(100);
    Press(0.5f);
    EXPECT_EQ(drags, 0);
    // The hold spans 30 frames, yet the error is expected once, not once per frame.
    EXPECT_EQ(Logged(ef::LogKind::Error, "Drag Handler must be only Normal or Fixed"), 1);
    Press(0.05f);
    // The total is still 1 after both presses: the ignored hold did not turn into a tap when it
    // was let go.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gauge, AtTheBudgetTheTipAndOnceTheHandAskForTheReverseAndHoldingItFreesTheTentacle) {
    Build({.budget = 2});
    BuildInterface();
    CrawlToTheBudget();
    Frames(1);
    EXPECT_EQ(label->Shown(), "YOU GOT MAX LENGHT. CLICK REVERSE");
    EXPECT_TRUE(button->LimitShown());
    EXPECT_TRUE(button->TutorialShown());
    const float stuck = movment->Lenth();
    StepForward(5);
    EXPECT_EQ(movment->Lenth(), stuck);

    Press(0.5f);
    Frames(2);
    EXPECT_LT(movment->Lenth(), stuck);
    EXPECT_FALSE(label->IsShown());
    EXPECT_FALSE(button->LimitShown());
    EXPECT_FALSE(button->TutorialShown());
    // The completed hint is stored in the progress file, and the second visit to the budget below
    // expects no hand. The search is on raw text, so a space after the colon in the written JSON
    // would break it.
    EXPECT_TRUE(gctest::ReadFile(ProgressPath()).find("\"MaxLenthTutorialCompleted\":true") != std::string::npos);
    const float freed = movment->Lenth();
    StepForward(1);
    EXPECT_GT(movment->Lenth(), freed) << "the tentacle crawls again";

    // The next time only the tip shows.
    CrawlToTheBudget();
    Frames(1);
    EXPECT_TRUE(label->IsShown());
    EXPECT_TRUE(button->LimitShown());
    EXPECT_FALSE(button->TutorialShown());
}

TEST_F(Gauge, TheFillFollowsTheLengthButNeverPassesTheBudget) {
    Build({.budget = 4});
    BuildInterface();
    StepForward(60);
    Frames(120);
    // The fill is a share of MaxLenth, the full scale of the gauge, and not of the current budget.
    const float expected = movment->Lenth() / budget->MaxLenth();
    EXPECT_NEAR(gauge->Fill(), expected, 0.01f);
    // The budget shrinks below the used length: the fill stops at the budget's share.
    budget->AddLenth(-budget->CurrentMaxLenth() * 0.5f);
    Frames(120);
    EXPECT_NEAR(gauge->Fill(), budget->CurrentMaxLenth() / budget->MaxLenth(), 0.01f);
    // The slider travels from _start at y 400 to _end at y 1400, so a fill of 0.5 puts it at 900.
    EXPECT_NEAR(gauge->_maxLenthSlider->GetPosition().y, 400 + 1000 * gauge->Fill(), 2.0f);
}

TEST_F(Gauge, AFullBudgetShrinksTheLineAndMovesTheMaximumMarker) {
    Build({.budget = 4});  // no pieces in the level: the budget starts at the maximum
    BuildInterface();
    // Kept because the line's later place is computed from it: a start X of -90, for instance,
    // gives 40 - 130 / 0.5 = -220 at half the budget.
    const ef::Vector3 lineStart = gauge->_line->GetLocalPosition();
    Frames(60);
    EXPECT_NEAR(gauge->_line->GetLocalScale().x, 0, 1e-3f);
    EXPECT_NEAR(gauge->_max->GetLocalPosition().y, 560, 1e-3f);
    EXPECT_NEAR(gauge->_maxLenthSlider->GetPosition().y, 1400, 1.0f);

    budget->AddLenth(-2);  // half the maximum
    Frames(60);
    EXPECT_NEAR(gauge->_maxLenthSlider->GetPosition().y, 900, 1.0f);
    // The marker was placed 520 above the gauge's lower edge, while local positions count from the
    // middle of its 1000 units, hence 20.
    EXPECT_NEAR(gauge->_max->GetLocalPosition().y, 520 - 500, 1e-3f) << "back where it was placed";
    // The line's place: _minCurve - |_minCurve - its start X| / curve(0.5), linear curve.
    EXPECT_NEAR(gauge->_line->GetLocalPosition().x, 40 - std::fabs(40 - lineStart.x) / 0.5f, 1e-2f);
}

TEST_F(Gauge, ATipsScheduledHideOutlivesALaterTipAndTheFinishSlidesAShownTipOut) {
    Build({.budget = 6});
    BuildInterface();
    std::vector<double> hidden;
    label->LabelHidden().Subscribe({[&] { hidden.push_back(ef::Time::TimeSinceStart()); }});
    label->Set("FIRST", 2);
    // One second of the first tip's two. The 61 frames after the second tip bring the total to
    // 121, just past the scheduled hide.
    Frames(60);
    label->Set("SECOND", 0);
    EXPECT_EQ(label->Shown(), "SECOND");
    Frames(61);  // the first tip's hide, 2 s after it was set, takes the second one away
    EXPECT_FALSE(label->IsShown());
    // One entry only: replacing FIRST with SECOND does not count as hiding a label.
    ASSERT_EQ(hidden.size(), 1u);

    label->Set("THIRD", 0);
    level->WinLevel();
    // 4 frames are 0.067 s, short of the 0.1 s wait; the next 4 reach 0.133 s and pass it.
    Frames(4);
    EXPECT_TRUE(label->IsShown()) << "the finish waits 0.1 s";
    Frames(4);
    EXPECT_FALSE(label->IsShown());
    EXPECT_EQ(hidden.size(), 2u);
}

}  // namespace
