// The bounce and swing components, in game time, against the real-time slide.
#include <algorithm>

#include "InterfaceFixture.h"
#include "game/interface/BounceTween.h"
#include "game/interface/BounceTweenNew.h"
#include "game/interface/LocalBiasTween.h"
#include "game/interface/PingPongMoveTween.h"
#include "game/interface/UIMoveTween.h"

namespace {

using uitest::InterfaceTest;

// Plays the interface tweens frame by frame and checks the scale or position they reach. Each test
// loads a small JSON scene, finds the component by its object's name and advances time with Frames
// or Seconds, where sixty frames make one second. Extremes are gathered over all frames because a
// single sample can miss a peak. The last test pauses the game to separate the tween that runs on
// real time from those that wait for game time.
class Tweens : public InterfaceTest {};

TEST_F(Tweens, TheDefaultBounceSnapsToZeroSwellsPastOneAndSettlesAtOne) {
    Load(R"([{"id": 20, "name": "Badge", "parent": 10, "components": [
        {"type": "RectTransform"}, {"type": "BounceTween", "_playOnAwake": true}]}])");
    ef::Transform* t = Find<game::BounceTween>("Badge")->GetTransform();
    float peak = 0, low = 1;
    // 0.1 s snap + 0.5 s swell + 0.25 s settle, sampled every frame.
    for (int frame = 0; frame < 51; ++frame) {
        // Sampled before the frame is advanced, so the state right after loading counts too. The
        // 51 frames at 1/60 s make 0.85 s, the sum of the three phases.
        peak = std::max(peak, t->GetLocalScale().x);
        low = std::min(low, t->GetLocalScale().x);
        Frames(1);
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(low, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.0f);
}

TEST_F(Tweens, HidingABounceRewindsItAndDeactivatesTheElementAtTheStart) {
    Load(R"([{"id": 20, "name": "Badge", "parent": 10, "components": [
        {"type": "RectTransform"}, {"type": "BounceTween", "_deactivateOnHide": true}]}])");
    auto* bounce = Find<game::BounceTween>("Badge");
    // With _deactivateOnHide set and no play on awake, the element is already inactive once
    // loaded.
    EXPECT_FALSE(bounce->GetGameObject()->ActiveSelf());
    bounce->Show();
    // One second is longer than the 0.85 s of the default bounce, so the scale has settled.
    Seconds(1);
    EXPECT_TRUE(bounce->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bounce->GetTransform()->GetLocalScale().x, 1.0f);
    bounce->Hide();
    // The rewind is still running after 0.5 s and over by 1 s; the element must stay active until
    // it ends, or the player would see it vanish at once.
    Seconds(0.5f);
    EXPECT_TRUE(bounce->GetGameObject()->ActiveSelf()) << "still rewinding";
    Seconds(0.5f);
    EXPECT_FALSE(bounce->GetGameObject()->ActiveSelf());
}

TEST_F(Tweens, ASwingGoesFromTheTargetToThePlacedPositionAndBackForEver) {
    Load(R"([{"id": 20, "name": "Hand", "parent": 10, "components": [
            {"type": "RectTransform", "_anchoredPosition": [0, 0]},
            {"type": "PingPongMoveTween", "_targetPoint": {"ref": 30}, "_duration": 2}]},
        {"id": 30, "name": "Hand Target", "parent": 10, "components": [
            {"type": "RectTransform", "_anchoredPosition": [0, 200]}]}])");
    ef::Transform* hand = Find<game::PingPongMoveTween>("Hand")->GetTransform();
    const float placed = 960, target = 1160;  // screen pixels: the canvas centre, and 200 above
    // Each second ends a half swing; sampling every frame lands within a frame's
    // travel of each end (the swing eases out of its turns).
    const float frameTravel = (target - placed) * 2 / 60;
    // The first second ends at the placed position, so the swing sets out from the target point,
    // not from where the hand was placed.
    const float expected[] = {placed, target, placed, target};
    // The seeds lie beyond both ends of the swing, so the first sample replaces them.
    float highest = 0, lowest = 2000;
    for (float y : expected) {
        // Sixty frames are one second, half of the _duration of 2 that covers the way there and
        // back.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            highest = std::max(highest, hand->GetPosition().y);
            lowest = std::min(lowest, hand->GetPosition().y);
        }
        EXPECT_NEAR(hand->GetPosition().y, y, frameTravel);
    }
    // Tighter than the check at each turn, which allows 400 / 60, about 6.7 pixels: over four
    // seconds some frame falls close to each end.
    EXPECT_NEAR(highest, target, 0.5f);
    EXPECT_NEAR(lowest, placed, 0.5f);
}

TEST_F(Tweens, WhilePausedTheSlideStillPlaysButTheGameTimeTweensWait) {
    Load(R"([{"id": 20, "name": "Slide", "parent": 10, "components": [
            {"type": "RectTransform"}, {"type": "UIMoveTween", "_startBias": [0, -300, 0], "duration": 0.3}]},
        {"id": 30, "name": "Local", "parent": 10, "components": [
            {"type": "RectTransform"},
            {"type": "LocalBiasTween", "_startBias": [0, -300, 0], "duration": 0.3, "_atStartPosition": true}]},
        {"id": 40, "name": "Pop", "parent": 10, "components": [
            {"type": "RectTransform"}, {"type": "BounceTweenNew", "_hideOnAwake": true}]}])");
    auto* slide = Find<game::UIMoveTween>("Slide");
    ef::Transform* local = Find<game::LocalBiasTween>("Local")->GetTransform();
    auto* pop = Find<game::BounceTweenNew>("Pop");
    // Taken before the pause, as the place where the element must still be after Show has been
    // called.
    const ef::Vector3 localHidden = local->GetLocalPosition();
    // The pause comes before any tween is started, so the game-time ones must not take even a
    // first step.
    Time().SetPauseOn();
    slide->Hide();
    Find<game::LocalBiasTween>("Local")->Show();
    pop->Show();
    // Longer than the slide's 0.3 s, so a slide running on real time has finished.
    Seconds(0.5f);
    EXPECT_EQ(slide->GetTransform()->GetPosition(), slide->StartPosition());
    EXPECT_EQ(local->GetLocalPosition(), localHidden);
    EXPECT_EQ(pop->GetTransform()->GetLocalScale(), ef::Vector3(0));
    Time().SetPauseOff();
    // Game time runs again, and the waiting tweens play to their end without a second call to
    // Show.
    Seconds(1.1f);
    EXPECT_EQ(local->GetLocalPosition(), ef::Vector3(0));
    // Relative steps from scale 0: a swell to 1.2 and a settle adding 1 more.
    EXPECT_NEAR(pop->GetTransform()->GetLocalScale().x, 2.2f, 1e-4f);
}

}  // namespace
