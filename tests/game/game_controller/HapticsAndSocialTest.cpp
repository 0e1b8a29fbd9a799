// Haptic pulses honour the switch and the interval; the social SDK is started and told
// of every activation.
#include "GameControllerFixture.h"
#include "engine/platform/Haptics.h"
#include "game/game_controller/SocialStartup.h"
#include "game/game_controller/VibrateController.h"

using namespace gctest;
using game::VibrateController;

namespace {

// Puts one VibrateController on a fresh engine with a 0.2 s interval and collects in `played` each
// preset the haptics layer announces. The settings object stays shared with GameSettings, so a
// test flips a field here and the controller follows it on its next call.
class Haptic : public GameControllerTest {
protected:
    void SetUp() override {
        // The base set-up clears the settings in force, so the test's own settings must be put in
        // after it.
        GameControllerTest::SetUp();
        settings = std::make_shared<game::GameSettingsScriptable>();
        settings->VibrateDelay = 0.2f;
        game::GameSettings::SetSettings(settings);
        _listener = ef::Haptics::Subscribe([this](ef::HapticPreset p) { played.push_back(p); });
        controller = ef::GameObject::Create("Vibrate")->AddComponent<VibrateController>();
        Frames(1);
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        ef::Haptics::Unsubscribe(_listener);
        GameControllerTest::TearDown();
    }

    std::shared_ptr<game::GameSettingsScriptable> settings;
    std::vector<ef::HapticPreset> played;
    VibrateController* controller = nullptr;

private:
    int _listener = 0;
};

TEST_F(Haptic, PulsesInsideTheIntervalAreDropped) {
    controller->VibrateSelection();
    Frames(2, 0.05f);  // 0.1 s later
    controller->VibrateSelection();
    Frames(2, 0.05f);  // 0.2 s after the first
    controller->VibrateLight();
    Frames(1, 0.05f);
    controller->VibrateSelection();
    // Requests at 0, 0.1, 0.2 and 0.25 s: the second falls inside the interval, the third lands on
    // its end and plays, the fourth comes 0.05 s after the third. A dropped request does not
    // lengthen the wait, and both presets share one interval.
    EXPECT_EQ(played, (std::vector<ef::HapticPreset>{ef::HapticPreset::Selection, ef::HapticPreset::LightImpact}));
}

TEST_F(Haptic, TheIntervalIsGameTime) {
    controller->VibrateSelection();
    ef::Time::SetTimeScale(0);
    Frames(10, 0.1f);  // a second of pause
    controller->VibrateSelection();
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(Haptic, SwitchedOffPlaysNothingAndKeepsTheInterval) {
    settings->Vibrate = false;
    const double before = controller->TimeNextVibrate();
    controller->VibrateSelection();
    controller->VibrateLight();
    EXPECT_TRUE(played.empty());
    // Had a muted call moved the deadline, the pulse after switching back on would be dropped,
    // since no frame runs in between.
    EXPECT_EQ(controller->TimeNextVibrate(), before);
    settings->Vibrate = true;
    controller->VibrateSelection();  // at once: nothing was played meanwhile
    EXPECT_EQ(played.size(), 1u);

    game::GameSettings::SetSettings(nullptr);  // no settings: silent
    // Two seconds are far more than the 0.2 s interval, so the silence can come only from the
    // missing settings.
    Frames(20, 0.1f);
    controller->VibrateSelection();
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(GameControllerTest, SocialStartupActivatesOnceReadyAndOnEveryReturn) {
    ef::GameObject::Create("Social")->AddComponent<game::SocialStartup>();
    EXPECT_FALSE(ef::SocialPlatform::IsInitialized()) << "initialisation completes later, on the main thread";
    EXPECT_EQ(ef::SocialPlatform::ActivationCount(), 0);
    Frames(1);
    EXPECT_TRUE(ef::SocialPlatform::IsInitialized());
    EXPECT_EQ(ef::SocialPlatform::ActivationCount(), 1);
    engine->ApplicationPause(true);
    // Going into the pause is not an activation; coming back is.
    EXPECT_EQ(ef::SocialPlatform::ActivationCount(), 1);
    engine->ApplicationPause(false);
    EXPECT_EQ(ef::SocialPlatform::ActivationCount(), 2);

    // A second start-up object finds the SDK ready and activates at once; both survive loads.
    ef::GameObject::Create("Social 2")->AddComponent<game::SocialStartup>();
    EXPECT_EQ(ef::SocialPlatform::ActivationCount(), 3);
    engine->AddScene({"Other", "", [](ef::Engine&) {}});
    engine->LoadScene(0);
    Frames(1);
    engine->ApplicationPause(false);
    // Each of the two objects reports the return: 3 + 2 = 5.
    EXPECT_EQ(ef::SocialPlatform::ActivationCount(), 5);
}

}  // namespace
