// The main menu's start area, play hint and the closing of the shop carousel.
#include <vector>

#include "InterfaceFixture.h"
#include "game/interface/IScrollRectSelector.h"
#include "game/interface/TapToPlayText.h"
#include "game/interface/UIMoveTween.h"

namespace {

/// Stands in for the shop's carousel: it writes down what the menu asks of it.
class JournalCarousel : public ef::Behaviour, public game::IScrollRectSelector {
    EF_COMPONENT(JournalCarousel, ef::Behaviour)
public:
    // Static because the test reads it after the carousel object has been destroyed. It also
    // survives between tests, so a test clears it before use.
    static std::vector<std::string> journal;
    void SetPadding(bool value, bool emmidiete) override {
        // A call with value false and emmidiete true is written as "padding close quietly".
        journal.push_back(std::string("padding ") + (value ? "open" : "close") + (emmidiete ? " quietly" : ""));
    }
    void Stop() override { journal.push_back("stop"); }
};
std::vector<std::string> JournalCarousel::journal;
EF_REGISTER_COMPONENT(JournalCarousel)

using uitest::InterfaceTest;

class Menu : public InterfaceTest {};

TEST_F(Menu, TheFirstTapShowsThePlayViewAndTheMenuClosesTheCarouselThenDestroysIt) {
    JournalCarousel::journal.clear();
    // The start area stretches over the whole canvas with a fully transparent image, so it can
    // take a tap without being seen. The menu's refs 41 and 51 tie it to the journal carousel and
    // the shop button's tween; changing an id means changing its ref too.
    Load(R"([
        {"id": 20, "name": "Start", "parent": 10, "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
            {"type": "Image", "_color": [0, 0, 0, 0]}, {"type": "StartButton", "_myTween": {"ref": 21}},
            {"type": "UIMoveTween", "id": 21, "_startBias": [0, -2000, 0], "duration": 0.2}]},
        {"id": 30, "name": "Hint", "parent": 10, "components": [
            {"type": "RectTransform"}, {"type": "TapToPlayText", "_secondScale": 1.5, "_duration": 0.5}]},
        {"id": 40, "name": "Carousel", "parent": 10, "components": [{"type": "RectTransform"}, {"type": "JournalCarousel", "id": 41}]},
        {"id": 50, "name": "Shop Button", "parent": 10, "components": [
            {"type": "RectTransform"}, {"type": "UIMoveTween", "id": 51, "_startBias": [300, 0, 0], "duration": 0.2}]},
        {"id": 60, "name": "Menu", "parent": 10, "components": [
            {"type": "MainMenuPanel", "_scrollRectSelector": {"ref": 41}, "_shopButtonTween": {"ref": 51}}]}])");
    int views = 0;
    Level().GameViewShown().Subscribe({[&views] { ++views; }});
    ef::Transform* hint = Find<game::TapToPlayText>("Hint")->GetTransform();
    // As long as the hint's _duration, so the pulse is measured when it should be at its second
    // scale of 1.5.
    Seconds(0.5f);
    EXPECT_NEAR(hint->GetLocalScale().x, 1.5f, 0.05f) << "the hint pulses";

    Tap({540, 960});
    EXPECT_EQ(views, 2) << "at the press and again at the click";
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Find<game::UIMoveTween>("Start")->IsShown());
    EXPECT_FALSE(Find<game::UIMoveTween>("Shop Button")->IsShown());
    // One closing for each of the two times the play view was announced, both asked for without
    // animation.
    EXPECT_EQ(JournalCarousel::journal, (std::vector<std::string>{"padding close quietly", "padding close quietly"}));
    // The stop and the removal come well after the tap, so the wait has to outlast the menu's
    // delay.
    Seconds(2.1f);
    EXPECT_EQ(JournalCarousel::journal.back(), "stop");
    // Inactive objects are searched too, so an empty result means the carousel was destroyed and
    // not just hidden.
    EXPECT_TRUE(engine->FindObjectsOfType<JournalCarousel>(true).empty()) << "the carousel is gone";
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
