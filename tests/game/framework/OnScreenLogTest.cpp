/*
 * Drives DisplayLog through a canvas, a grid and a hidden label template that SetUp builds for
 * each test, then reads the result back as the texts under the grid. Lines reach the screen by two
 * paths: directly through DisplayLog::Print, or from ef::Log, which the component mirrors
 * according to its switches. The tests follow a line from there: whether it is let through, when
 * its label appears, how it fades, and what happens when there are too many. They also cover the
 * moments when a label cannot be made at once, which put the line off until the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/ui/Ui.h"
#include "game/framework/DisplayLog.h"

namespace game {
namespace {

/// On the label template: every label made logs an error, which the log mirrors in turn.
struct NoisyLabel : ef::Behaviour {
    EF_COMPONENT(NoisyLabel, ef::Behaviour)
public:
    // Runs while DisplayLog is in the middle of making a label, so the error arrives at the log's
    // own subscriber from inside its work. That is the re-entrant case the test needs.
    void Awake() override { ef::Log::Error("made a label"); }
};
EF_REGISTER_COMPONENT(NoisyLabel)

class OnScreenLogTest : public test::FrameworkTest {
protected:
    // The label template is a sibling of the grid, not a child, so Labels() doesn't count it. It
    // is inactive, so each copy has to be switched on before it shows. Setup comes last because it
    // needs both the grid and the finished template.
    void SetUp() override {
        FrameworkTest::SetUp();
        ef::Input::SetScreenSize({1080, 1920});
        auto* canvas = ef::GameObject::Create("Debug Canvas")->AddComponent<ef::Canvas>();
        auto* gridObject = ef::GameObject::Create("Grid", canvas->GetTransform());
        gridObject->AddComponent<ef::RectTransform>()->StretchToParent();
        grid = gridObject->AddComponent<ef::GridLayoutGroup>();
        auto* labelObject = ef::GameObject::Create("Label", canvas->GetTransform());
        labelObject->AddComponent<ef::RectTransform>();
        auto* label = labelObject->AddComponent<ef::Text>();
        labelObject->AddComponent<ef::CanvasGroup>();
        labelObject->SetActive(false);
        log = canvas->GetGameObject()->AddComponent<DisplayLog>();
        log->Setup(grid, label);
        labelTemplate = labelObject;
    }

    // Reads the grid in child order, which is the order on screen. A label marked for destruction
    // may still hang under the grid, so it is left out and callers see just the labels that stay.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (ef::Transform* child : grid->GetTransform()->Children())
            if (!child->GetGameObject()->IsDestroyPending()) out.push_back(child->GetGameObject()->GetComponent<ef::Text>()->GetText());
        return out;
    }

    ef::GridLayoutGroup* grid = nullptr;
    DisplayLog* log = nullptr;
    ef::GameObject* labelTemplate = nullptr;
};

// A mirrored line makes two labels, one for the text and one for the trace, and the second is made
// even when the trace is empty. Asserts go with the plain messages: hidden under the default
// switches, and shown in black once _logMessages is on, even with errors and exceptions off.
TEST_F(OnScreenLogTest, EachKindShowsTextAndTraceWithItsTagOnlyWhenSwitchedOn) {
    auto logEveryKind = [] {
        ef::Log::Info("info");
        ef::Log::Warning("warning");
        ef::Log::Error("error");
        ef::Log::Exception("exception", "at Guard.Update");
        ef::Log::Write(ef::LogKind::Assert, "assert", "at Door.Open");
    };
    // The switches as the component sets them: errors and exceptions only.
    logEveryKind();
    Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<color='red'>error</color>", "<color='red'></color>",
                                                  "<color='red'>exception</color>",
                                                  "<color='red'>at Guard.Update</color>"}));

    // Clears the first batch, so the second expectation holds only what the new switches let
    // through.
    for (ef::Transform* child : grid->GetTransform()->Children()) ef::Object::Destroy(child->GetGameObject());
    // The keys must match the reflected field names letter for letter, odd spellings included:
    // SetFields passes over a key that fits no field without any error, and the switch would keep
    // its old value.
    test::SetFields(*log, {{"_logMessages", true}, {"_logWarrnings", true}, {"_logErrors", false}, {"_logExcations", false}});
    logEveryKind();
    Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<color='black'>info</color>", "<color='black'></color>",
                                                  "<color='yellow'>warning</color>", "<color='yellow'></color>",
                                                  "<color='black'>assert</color>",
                                                  "<color='black'>at Door.Open</color>"}));
}

// With 0.5 s for the colour and 0.25 s for the fade, a label lives 0.75 s, or 45 frames at 60 a
// second. The test looks after 1, 34 and 49 frames: before the end of the tween, inside the fade,
// and past the end.
TEST_F(OnScreenLogTest, LabelsTurnToTheMessageColourThenFadeAndGo) {
    test::SetFields(*log, {{"_messageDuration", 0.5}, {"_toDestroyMessageDuration", 0.25}, {"_messageColor", {0, 1, 0, 1}}});
    DisplayLog::Print("first");
    DisplayLog::Print("second");
    Frames(1);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"first", "second"}));
    ef::Transform* first = grid->GetTransform()->GetChild(0);
    EXPECT_EQ(first->GetLocalScale(), ef::Vector3(1));
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    auto* text = first->GetGameObject()->GetComponent<ef::Text>();
    auto* group = first->GetGameObject()->GetComponent<ef::CanvasGroup>();

    Frames(33);  // 0.56 s: the colour tween is over, the fade has begun
    EXPECT_EQ(text->GetColor(), (ef::Color{0, 1, 0, 1}));
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_GT(group->Alpha(), 0.0f);
    Frames(15);  // 0.81 s: faded out and destroyed
    EXPECT_TRUE(Labels().empty());
}

// No frame runs here on purpose. Both the direct print and the mirrored error have to build their
// labels before the call returns.
TEST_F(OnScreenLogTest, ALabelShowsInTheCallThatPrintsIt) {
    DisplayLog::Print("now");
    ASSERT_EQ(Labels(), std::vector<std::string>{"now"});
    EXPECT_TRUE(grid->GetTransform()->GetChild(0)->GetGameObject()->ActiveInHierarchy());
    ef::Log::Error("broken door");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"now", "<color='red'>broken door</color>", "<color='red'></color>"}));
}

TEST_F(OnScreenLogTest, AFloodKeepsTheOldestLabelsAndCountsEveryLineNotShown) {
    test::SetFields(*log, {{"_messageDuration", 0.2}, {"_toDestroyMessageDuration", 0.1}});
    for (int i = 0; i < 500; ++i) DisplayLog::Print("line " + std::to_string(i));
    std::vector<std::string> labels = Labels();
    ASSERT_EQ(labels.size(), DisplayLog::MaxLabels);
    EXPECT_EQ(labels.front(), "line 0");
    EXPECT_EQ(labels[DisplayLog::MaxLabels - 2], "line " + std::to_string(DisplayLog::MaxLabels - 2));
    const size_t notShown = 500 - (DisplayLog::MaxLabels - 1);
    EXPECT_EQ(labels.back(), "<color='yellow'>" + std::to_string(notShown) + " log lines not shown</color>");

    // Once the labels have faded, the screen takes lines again and a new count begins.
    Frames(30);
    ASSERT_TRUE(Labels().empty());
    // Fifty has to stay above MaxLabels, or no line is dropped and there is no count label to
    // compare.
    for (int i = 0; i < 50; ++i) DisplayLog::Print("again " + std::to_string(i));
    labels = Labels();
    EXPECT_EQ(labels.front(), "again 0");
    EXPECT_EQ(labels.back(), "<color='yellow'>" + std::to_string(50 - (DisplayLog::MaxLabels - 1)) +
                                 " log lines not shown</color>");
}

TEST_F(OnScreenLogTest, LinesLoggedWhileALabelIsMadeShowRightAfterItWithoutRecursing) {
    // Making a label logs a line: it shows right after, in the same call, and the lines
    // that showing it logs in turn wait for the next frame instead of recursing.
    labelTemplate->AddComponent<NoisyLabel>();
    DisplayLog::Print("first");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "<color='red'>made a label</color>", "<color='red'></color>"}));
    Frames(1);
    // Three labels stood after the print. Making the two for the error logged two more errors,
    // which waited; this frame turns each into a text and a trace label, and 3 + 4 = 7.
    EXPECT_EQ(Labels().size(), 7u);

}

TEST_F(OnScreenLogTest, LinesLoggedWhileObjectsCannotWakeShowOnTheNextFrame) {
    // A loader's batch wakes only its own objects: a label made inside it would sleep.
    engine.BeginWakeBatch();
    DisplayLog::Print("while loading");
    EXPECT_TRUE(Labels().empty());
    // The empty list wakes nothing, so the label can only come from the line that DisplayLog held
    // back until the next frame.
    engine.EndWakeBatch({});
    Frames(1);
    ASSERT_EQ(Labels(), std::vector<std::string>{"while loading"});
    EXPECT_TRUE(grid->GetTransform()->GetChild(0)->GetGameObject()->ActiveInHierarchy());
}

// The first log keeps the static instance and outlives scene changes; a later one doesn't replace
// it and is gone with its whole object after a frame. Code that adds a DisplayLog must therefore
// not put it on an object needed for something else.
TEST_F(OnScreenLogTest, OneLogPerRunAndPrintWithoutOneDoesNothing) {
    ef::GameObject::Create("Second Log")->AddComponent<DisplayLog>();
    EXPECT_EQ(DisplayLog::Instance(), log);
    EXPECT_TRUE(log->GetGameObject()->IsDontDestroyOnLoad());
    Frames(1);
    EXPECT_EQ(engine.Find("Second Log"), nullptr);

    // With the only log destroyed, the static instance has to read as null, since Print and the
    // mirrored error are both still called afterwards.
    ef::Object::Destroy(log->GetGameObject());
    Frames(1);
    EXPECT_EQ(DisplayLog::Instance(), nullptr);
    DisplayLog::Print("nobody shows this");
    ef::Log::Error("nor this");
    Frames(1);  // no crash, nothing to show it on
}

}  // namespace
}  // namespace game
