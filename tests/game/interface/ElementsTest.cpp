// The element base, show-hide elements, the slide tween and the menu's simple pieces.
#include <vector>

#include "InterfaceFixture.h"
#include "engine/ui/Text.h"
#include "game/interface/DarkPanel.h"
#include "game/interface/InterfaceElement.h"
#include "game/interface/ShowHideElement.h"
#include "game/interface/UIMoveTween.h"

namespace {

using uitest::InterfaceTest;

/// Writes down which level handlers reach it.
class Recorder : public game::InterfaceElement {
public:
    // The test owns the list and has to set this before any level event, since the handlers use it
    // without a null check.
    std::vector<std::string>* journal = nullptr;
    void OnGameViewShown() override { journal->push_back("view"); }
    void OnLevelStart() override { journal->push_back("start"); }
    void OnLevelFeild() override { journal->push_back("failed"); }
    void OnLevelWin() override { journal->push_back("win"); }
    void OnLevelFinish() override { journal->push_back("finish"); }
};

class Elements : public InterfaceTest {};

// Events are raised straight on the level controller, so the journal shows both which handlers run
// and in what order. A single Recorder may hear a win and a defeat here because each call just
// raises its events.
TEST_F(Elements, AnElementHearsEveryLevelEventThroughItsOverridesUntilDestroyed) {
    Load("[]");
    std::vector<std::string> journal;
    auto* recorder = ef::GameObject::Create("Recorder")->AddComponent<Recorder>();
    recorder->journal = &journal;
    Frames(1);
    Level().StartGameView();
    Level().StartLevel();
    Level().WinLevel();
    Level().DefeetLevel();
    // Either ending raises finish before its own event, so code in the finish handler runs before
    // the win or the failure is announced.
    EXPECT_EQ(journal, (std::vector<std::string>{"view", "start", "finish", "win", "finish", "failed"}));
    ef::Object::Destroy(recorder->GetGameObject());
    // The destroyed object needs a frame to go, and the journal is cleared after that, so anything
    // written later would come from a subscription left behind.
    Frames(1);
    journal.clear();
    Level().WinLevel();
    EXPECT_TRUE(journal.empty());
    // The empty journal shows that nothing was written; the count shows that the listener itself
    // was removed.
    EXPECT_EQ(Level().LevelWin().Count(), 0u);
}

// Show on a shown element still repairs the scale, here from 0.5 to 1, but skips the trigger so
// that the show animation does not play again.
TEST_F(Elements, ShowOnAShownElementPutsTheScaleBackWithoutATrigger) {
    Load(R"([{"id": 20, "name": "Panel", "parent": 10, "components": [
        {"type": "RectTransform"}, {"type": "ShowHideElement"},
        {"type": "Animator", "_controller": {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}}]}])");
    auto* panel = Find<game::ShowHideElement>("Panel");
    auto* animator = panel->GetComponent<ef::Animator>();
    panel->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    panel->Show();
    EXPECT_EQ(panel->GetTransform()->GetLocalScale(), ef::Vector3(1));
    EXPECT_FALSE(animator->Parameters().GetTrigger("Show"));
    panel->Hide();
    // Hide is a real change of state, so it does set its trigger, and IsShown turns false at once
    // without waiting for the animation.
    EXPECT_TRUE(animator->Parameters().GetTrigger("Hide"));
    EXPECT_FALSE(panel->IsShown());
    // With an animator the hidden pose is the animation's, not a jump to scale 0.
    EXPECT_EQ(panel->GetTransform()->GetLocalScale(), ef::Vector3(1));
}

TEST_F(Elements, TheHiddenPositionIsTheBiasInCanvasUnitsAtTheCanvasScale) {
    // The size is set before the load, so the canvas already has its factor of 2 when the tween
    // works out its hidden position.
    ef::Input::SetScreenSize({2160, 3840});  // scale factor 2 for the 1080x1920 reference
    Load(R"([{"id": 20, "name": "Wallet", "parent": 10, "components": [
        {"type": "RectTransform", "_anchoredPosition": [0, 700]},
        {"type": "UIMoveTween", "_startBias": [0, -300, 0], "duration": 0.25, "_atStartPosition": true}]}])");
    auto* tween = Find<game::UIMoveTween>("Wallet");
    ef::Transform* t = tween->GetTransform();
    // The bias of -300 canvas units becomes -300 * 2 = -600 in world units. Left unscaled, the
    // piece would move only half the intended distance on this screen.
    EXPECT_FLOAT_EQ(tween->StartPosition().y, tween->DefaultPosition().y - 600);
    EXPECT_EQ(t->GetPosition(), tween->StartPosition());
    EXPECT_FALSE(tween->IsShown());

    tween->Show();
    Seconds(0.125f);
    // Halfway through the 0.25 s the test asks only for a point strictly between the ends, so it
    // does not depend on the easing curve.
    const ef::Vector3 halfWay = t->GetPosition();
    EXPECT_GT(halfWay.y, tween->StartPosition().y);
    EXPECT_LT(halfWay.y, tween->DefaultPosition().y);
    tween->Show();  // already shown: the slide goes on undisturbed
    Seconds(0.25f);
    EXPECT_EQ(t->GetPosition(), tween->DefaultPosition());
}

TEST_F(Elements, TheLevelNumberNamesTheLevelAndLeavesAtTheFinish) {
    // The saved level is set before the load because the label is checked straight after it, with
    // no event in between to refresh the text.
    Progress().LastLevel = 7;
    Load(R"([{"id": 20, "name": "Level Number", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1], "_anchoredPosition": [0, -200]},
        {"type": "Text"}, {"type": "LevelNumber"},
        {"type": "UIMoveTween", "_startBias": [0, 400, 0], "duration": 0.2}]}])");
    EXPECT_EQ(Find<ef::Text>("Level Number")->GetText(), "LEVEL 7");
    auto* tween = Find<game::UIMoveTween>("Level Number");
    Level().StartLevel();
    // Starting the level leaves the number in place, unlike the menu pieces; only the finish sends
    // it away.
    EXPECT_TRUE(tween->IsShown());
    Level().WinLevel();
    EXPECT_FALSE(tween->IsShown());
}

// The panel begins covering in full black, waits 0.5 s, then fades for 0.4 s. Its time scale of
// 0.25 would stretch those times fourfold if they ran in game time, so the short waits below prove
// that they run in real time.
TEST_F(Elements, TheDarkPanelHoldsItsTimeScaleWhileCoveringAndFadesInRealTime) {
    Load(R"([{"id": 20, "name": "Dark Panel", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
        {"type": "Image", "id": 21},
        {"type": "DarkPanel", "_delay": 0.5, "_hideDuration": 0.4, "_showDuration": 0.4, "_timeScale": 0.25}]}])");
    auto* panel = game::DarkPanel::Instance();
    auto* image = Find<ef::Image>("Dark Panel");
    EXPECT_EQ(image->GetColor(), ef::Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 0.25f);
    EXPECT_TRUE(image->RaycastTarget()) << "the covered level takes no touches";
    Seconds(0.5f);
    // Normal time and touches come back when the fade begins, not when it ends, so the level is
    // playable while the last of the black clears.
    EXPECT_FLOAT_EQ(ef::Time::TimeScale(), 1);
    EXPECT_FALSE(image->RaycastTarget());
    Seconds(0.5f);
    EXPECT_FALSE(panel->IsCovering());
    // A fully faded image is switched off, not just left transparent.
    EXPECT_FALSE(image->IsEnabled());

    Time().SetPauseOn();  // a scene load asked for from the pause screen still fades
    panel->Show();
    // With the game paused, a fade in game time would make no progress. Half a second of real time
    // covers the 0.4 s show duration.
    Seconds(0.5f);
    EXPECT_EQ(image->GetColor(), ef::Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(panel->ShowDuration(), 0.4f);
}

}  // namespace
