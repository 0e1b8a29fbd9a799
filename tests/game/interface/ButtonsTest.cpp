// Buttons and the pause flow, pressed through the real pointer path.
#include "InterfaceFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/CustomButton.h"
#include "game/interface/PausePanel.h"
#include "game/interface/UIMoveTween.h"

namespace {

using uitest::InterfaceTest;

/// A button centred at (x, y) on the canvas, with the components given (JSON text).
std::string ButtonAt(int id, const std::string& name, int x, int y, const std::string& components) {
    // Both anchors sit at the bottom-left corner, so the anchored position counts canvas units
    // from there. With a size of 200 by 120, a button at (300, 300) covers x 200 to 400 and y 240
    // to 360. The components text is spliced in straight after a comma, so it has to hold at least
    // one component or the JSON does not parse.
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [200, 120],
         "_anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(]},
        {"type": "Image", "_sprite": "rounded_rect"}, )" + components + "]}";
}

class Buttons : public InterfaceTest {};

// Each case builds the same scene, holds the pointer on the button, checks the held look, then
// lets go and checks both the return and the action. The action is the real SetVibration call from
// the scene data, so its effect is read from the settings rather than from a counter.
TEST_F(Buttons, APressSinksTheButtonSwapsItsSpriteAndTheClickFiresItsActions) {
    struct Case {
        const char* what;
        bool ignorePress;
        const char* clickedSprite;
        float sunkBy;            // while held
        const char* heldSprite;  // while held
        int fired;               // after the release
    };
    // The second row keeps rounded_rect while held but still sinks by 6 and fires, so the sprite
    // swap is independent of the other two effects. The third row has a pressed sprite and still
    // shows nothing, because ignoring presses switches off sinking, swapping and firing together.
    const Case cases[] = {
        {"with a pressed sprite", false, "rounded_rect_small", 6, "rounded_rect_small", 1},
        {"without a pressed sprite", false, "", 6, "rounded_rect", 1},
        {"ignoring presses", true, "rounded_rect_small", 0, "rounded_rect", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load("[" +
             ButtonAt(20, "Vibrate", 300, 300,
                      R"({"type": "CustomButton", "id": 21, "_pressingDepth": 6, "_clickedSprite": ")" +
                          std::string(c.clickedSprite) + R"(", "_ignorPress": [{"ref": 30}],
                          "_actions": {"_calls": [{"target": {"ref": 22}, "method": "SetVibration"}]}},
                          {"type": "VibrateButton", "id": 22, "_vibrateImage": {"ref": 31}})") +
             R"(, {"id": 30, "name": "Icon", "parent": 20, "components": [
                   {"type": "RectTransform", "_sizeDelta": [80, 80]}, {"type": "Image", "id": 31}]}])");
        auto* button = Find<game::CustomButton>("Vibrate");
        // Set for each case, false included, before the first pointer event, since the press
        // itself has to see the flag.
        button->SetIgnorePress(c.ignorePress);
        ef::Transform* icon = Find<ef::Image>("Icon")->GetTransform();
        // The resting heights are taken after the load and before the press. Later checks compare
        // against them, so they do not depend on how the canvas maps to world positions.
        const float buttonY = button->GetTransform()->GetPosition().y;
        const float iconY = icon->GetPosition().y;
        const bool vibrateBefore = game::GameSettings::Settings()->Vibrate;

        PointerDown({300, 300});
        EXPECT_FLOAT_EQ(button->GetTransform()->GetPosition().y, buttonY - c.sunkBy);
        // Icon is a child of the button and would sink with it. Because _ignorPress lists it, it
        // has to be moved 6 units the other way: the button goes from y to y - 6 while the icon's
        // world height stays the same.
        EXPECT_FLOAT_EQ(icon->GetPosition().y, iconY) << "the ignored node stays where it was on screen";
        EXPECT_EQ(button->ButtonImage()->SpriteName(), c.heldSprite);
        PointerUp({300, 300});
        // Release has to undo both shifts exactly. Any remainder in the button or the icon would
        // add up over repeated presses.
        EXPECT_FLOAT_EQ(button->GetTransform()->GetPosition().y, buttonY);
        EXPECT_FLOAT_EQ(icon->GetPosition().y, iconY);
        EXPECT_EQ(button->ButtonImage()->SpriteName(), "rounded_rect");
        // The action flips the setting, so the expected value is the old one xor "fired once".
        // Starting from true, a fired click expects true != true, which is false; an ignored one
        // expects true != false, which is true. The check therefore holds whichever value the case
        // starts with.
        EXPECT_EQ(game::GameSettings::Settings()->Vibrate, vibrateBefore != (c.fired == 1));
        // Icon has no sprite in the scene data. In the ignored case no click happens either, so
        // the picture must have been set from the current setting without any press.
        EXPECT_EQ(Find<ef::Image>("Icon")->SpriteName(), game::GameSettings::Settings()->Vibrate ? "vibration" : "vibration_off");

        // The next case loads the same ids and names again, so it needs a fresh start; a leftover
        // button called Vibrate could otherwise be the one Find returns.
        Restart();
    }
}

// An empty text means "keep the label that the scene gave", which lets a caller change the actions
// alone. The same list is handed over twice to cover repeated setup of one button.
TEST_F(Buttons, SetButtonReplacesTheLabelOnlyWithANonEmptyText) {
    Load("[" + ButtonAt(20, "Button", 300, 300, R"({"type": "CustomButton", "id": 21, "_text": {"ref": 31}})") +
         R"(, {"id": 30, "name": "Label", "parent": 20, "components": [
               {"type": "RectTransform"}, {"type": "Text", "id": 31, "_text": "CLAIM"}]}])");
    auto* button = Find<game::CustomButton>("Button");
    auto* label = Find<ef::Text>("Label");
    int clicks = 0;
    auto actions = std::make_shared<game::ActionList>();
    // The listener holds a reference to the local counter, so the counter has to outlive every tap
    // made in this test.
    actions->AddListener([&] { ++clicks; });
    button->SetButton(actions, "");
    EXPECT_EQ(label->GetText(), "CLAIM");
    button->SetButton(actions, "NO, THANKS");
    EXPECT_EQ(label->GetText(), "NO, THANKS");
    Tap({300, 300});
    // SetButton ran twice with the same list, yet one tap counts once: the second call replaces
    // the first instead of adding to it.
    EXPECT_EQ(clicks, 1);
}

// The unknown method comes first in the list on purpose. If a failed call ended the loop, the
// valid SetVibration after it would never run and the setting would stay on.
TEST_F(Buttons, ABadSceneActionIsReportedAndTheOtherActionsStillRun) {
    Load("[" + ButtonAt(20, "Button", 300, 300, R"({"type": "CustomButton", "id": 21, "_actions": {"_calls": [
            {"target": {"ref": 22}, "method": "NoSuchOperation"},
            {"target": {"ref": 22}, "method": "SetVibration"}]}},
            {"type": "VibrateButton", "id": 22})") + "]");
    Tap({300, 300});
    // Exactly one report for one tap: the error is neither swallowed nor repeated.
    EXPECT_EQ(Logged(ef::LogKind::Error, "has no operation \"NoSuchOperation\""), 1);
    // SetVibration flips the switch, so false here relies on the setting having been on before the
    // tap. This VibrateButton also names no _vibrateImage, so the action has to work with no icon
    // to change.
    EXPECT_FALSE(game::GameSettings::Settings()->Vibrate);
    // The choice is in the save at once, not only at the next save that happens to come.
    EXPECT_FALSE(nlohmann::json::parse(gctest::ReadFile(ProgressPath()))["Vibrate"].get<bool>());
}

/// The play view's pause button, the pause screen with its continue button, the menu's
/// pause button and the vibration switch, each sliding with its own UIMoveTween.
const char* kPauseScene = R"([
    {"id": 20, "name": "Pause", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_anchoredPosition": [120, -120], "_sizeDelta": [140, 140]},
        {"type": "Image"}, {"type": "CustomButton"}, {"type": "EventButton", "_eventType": 5}]},
    {"id": 30, "name": "Pause Panel", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "Image", "_color": [0, 0, 0, 0.6]}, {"type": "PausePanel", "_hideOnAwake": true}]},
    {"id": 31, "name": "Continue", "parent": 30, "components": [
        {"type": "RectTransform", "_sizeDelta": [400, 160]},
        {"type": "Image"}, {"type": "CustomButton"}, {"type": "EventButton", "_eventType": 7}]},
    {"id": 40, "name": "Menu Pause", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [1, 1], "_anchorMax": [1, 1], "_anchoredPosition": [-120, -120], "_sizeDelta": [140, 140]},
        {"type": "Image"}, {"type": "CustomButton"}, {"type": "PauseButton"},
        {"type": "UIMoveTween", "_startBias": [300, 0, 0], "duration": 0.3}]},
    {"id": 50, "name": "Vibration", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [1, 1], "_anchorMax": [1, 1], "_anchoredPosition": [-120, -300], "_sizeDelta": [140, 140]},
        {"type": "Image", "id": 51}, {"type": "CustomButton"},
        {"type": "VibrateButton", "_vibrateImage": {"ref": 51}, "_uIMoveTween": {"ref": 52}},
        {"type": "UIMoveTween", "id": 52, "_startBias": [300, 0, 0], "duration": 0.3}]}])";

// The test follows one full cycle: level start slides the menu pieces out, pause brings them back
// along with the panel, and continue sends them out again. The two tweens differ in wiring: Menu
// Pause carries PauseButton beside its tween, while VibrateButton names its tween by reference.
TEST_F(Buttons, PauseThenResumeStopsAndRestartsTimeAndSlidesThePauseScreenPieces) {
    Load(kPauseScene);
    auto* panel = Find<game::PausePanel>("Pause Panel");
    auto* menuPause = Find<game::UIMoveTween>("Menu Pause");
    auto* vibration = Find<game::UIMoveTween>("Vibration");
    // _hideOnAwake hides the panel by setting its scale to 0, not by deactivating it, so Find
    // still returns it and its level handlers can stay connected.
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->GetTransform()->GetLocalScale(), ef::Vector3(0));

    // The first tap on the play area starts the level: the menu pieces slide away.
    Level().StartGameView();
    Level().StartLevel();
    // Half a second outlasts the 0.3 s slide, so the positions below can be compared exactly.
    Seconds(0.5f);
    EXPECT_FALSE(menuPause->IsShown());
    EXPECT_FALSE(vibration->IsShown());
    // The bias of 300 takes the piece fully off screen. On a canvas 1080 wide its centre goes from
    // 960 to 1260, and its left edge, 70 units nearer, ends at 1190.
    EXPECT_EQ(vibration->GetTransform()->GetPosition(), vibration->StartPosition());

    // The Pause button hangs 120 in from the left and 120 down from the top, which on a canvas
    // 1920 high is (120, 1800).
    Tap({120, 1800});
    EXPECT_EQ(ef::Time::TimeScale(), 0);
    EXPECT_TRUE(panel->IsShown());
    // Showing is immediate here: the panel has no animator, so its scale is already 1 before any
    // further time passes.
    EXPECT_EQ(panel->GetTransform()->GetLocalScale(), ef::Vector3(1));
    // The slides run in real time: at time scale 0 they still arrive.
    Seconds(0.5f);
    EXPECT_TRUE(menuPause->IsShown());
    EXPECT_EQ(menuPause->GetTransform()->GetPosition(), menuPause->DefaultPosition());
    EXPECT_EQ(vibration->GetTransform()->GetPosition(), vibration->DefaultPosition());

    Tap({540, 960});  // the continue button in the middle of the pause screen
    // Event 7 on the continue button undoes what event 5 on the pause button did. Time and the
    // panel change at the tap, while the two sliding pieces need the wait that follows.
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_FALSE(panel->IsShown());
    Seconds(0.5f);
    EXPECT_EQ(menuPause->GetTransform()->GetPosition(), menuPause->StartPosition());
    EXPECT_EQ(vibration->GetTransform()->GetPosition(), vibration->StartPosition());
}

// A scene may carry an event number with no operation behind it. It is reported once as the scene
// loads, before anyone taps, and the tap then has no effect.
TEST_F(Buttons, AnEventButtonOutsideTheEnumerationDoesNothing) {
    Load("[" + ButtonAt(20, "Odd", 300, 300, R"({"type": "CustomButton"}, {"type": "EventButton", "_eventType": 9})") + "]");
    EXPECT_EQ(Logged(ef::LogKind::Warning, "EventButton on Odd: event 9 has no operation"), 1);
    Tap({300, 300});
    // A pause would have set the time scale to 0, so 1 shows that the unknown number did not fall
    // through to the pause event.
    EXPECT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
