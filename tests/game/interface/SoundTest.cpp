// The game's sound effects: the synthesised clips as the mixer plays them, the level's
// sound player hearing the moments of play, and the menu's sound switch.
#include <cmath>
#include <functional>

#include "InterfaceFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Image.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/framework/SoundCues.h"
#include "game/game_controller/CurrencyType.h"
#include "game/interface/GameSoundPlayer.h"
#include "game/interface/SoundBank.h"

namespace {

using game::SoundCue;
using uitest::InterfaceTest;

// Measures the sound effects at two levels. Each clip is first rendered through a mixer of its own
// and compared with its raw samples; after that a loaded level goes through moments of play, and
// the tests read how often a cue was played. The counts sit in a static table indexed by cue, so
// the tests compare a count before and after an action and do not expect absolute numbers. The
// voices belong to a shared mixer, which the fixture silences after loading and again at
// tear-down.
int PlayedCount(SoundCue cue) { return game::GameSoundPlayer::Played()[static_cast<size_t>(cue)]; }

TEST(SoundBank, EveryCueIsAudibleAndNoSoundAloneReachesTheLimiter) {
    // Rendered as the device would: a grab (and every other cue) is neither silent nor
    // clipped; it passes the mixer untouched, its peak below the limiter's knee.
    ef::AudioMixer::Settings settings;
    // Count is the end marker of the enum, so a newly added cue is tested here without touching
    // the loop.
    for (int i = 0; i < static_cast<int>(SoundCue::Count); ++i) {
        const auto cue = static_cast<SoundCue>(i);
        SCOPED_TRACE(game::SoundCueName(cue));
        // A new mixer for each cue keeps the tail of the previous clip out of the measurement.
        ef::AudioMixer mixer(settings);
        // The bank is prepared at this mixer's rate before a clip is fetched; the rate check below
        // depends on that order.
        game::SoundBank::Prepare(mixer.SampleRate());
        auto clip = game::SoundBank::Clip(cue);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, mixer.SampleRate());
        EXPECT_GT(clip->Duration(), 0.02f);
        EXPECT_LT(clip->Duration(), 1.5f) << "an effect, not a tune";
        const float gain = game::SoundBank::Gain(cue);
        mixer.Play(clip, gain);
        // One output float per clip sample, so a single Render call covers the whole clip and
        // out[s] lines up with samples[s].
        std::vector<float> out(clip->samples.size());
        mixer.Render(out.data(), static_cast<int>(out.size()));
        double energy = 0;
        float peak = 0, worst = 0;
        for (size_t s = 0; s < out.size(); ++s) {
            energy += out[s] * out[s];
            peak = std::max(peak, std::fabs(out[s]));
            // With one voice the output should be sample times cue gain times master gain; a
            // larger difference means the limiter acted.
            worst = std::max(worst, std::fabs(out[s] - clip->samples[s] * gain * settings.masterGain));
        }
        // Root mean square over the whole clip; the button click is allowed a lower floor than the
        // other cues.
        EXPECT_GT(std::sqrt(energy / out.size()), cue == SoundCue::Button ? 0.02 : 0.03) << "too quiet to hear";
        EXPECT_LT(peak, 0.8f);
        EXPECT_LT(worst, 1e-6f) << "the limiter bent a sound that was alone";
    }
    EXPECT_FALSE(game::SoundBank::Clip(SoundCue::Count));
}

class SoundPlayer : public InterfaceTest {
protected:
    /// The level with its sound player and the objects of `extra` (a JSON list's items).
    void LoadWith(const std::string& extra = "") {
        // The extra objects follow a comma that is added only when there are some, so the JSON
        // list stays valid when the string is empty.
        Load(R"([{"id": 90, "name": "Sound", "components": [{"type": "GameSoundPlayer"}]})" +
             (extra.empty() ? "" : ", " + extra) + "]");
        // Voice counts in the tests start from zero, whatever loading may have started.
        ef::AudioMixer::Shared().StopAll();
    }
    void TearDown() override {
        // The mixer is shared between tests, so voices left playing would be counted by the next
        // one.
        ef::AudioMixer::Shared().StopAll();
        InterfaceTest::TearDown();
    }
};

TEST_F(SoundPlayer, EachMomentPlaysItsSoundOnceAndNothingPlaysWhileSoundIsOff) {
    LoadWith();
    struct Case {
        const char* what;
        SoundCue cue;
        std::function<void()> happen;
    };
    const Case cases[] = {
        {"a grab", SoundCue::Grab, [] { game::SoundCues::Raise(SoundCue::Grab); }},
        {"money paid", SoundCue::Coin, [this] { Progress().AddCurrency(game::CurrencyType::Money, 15); }},
        {"the win", SoundCue::Win, [this] { Level().WinLevel(); }},
        {"a guard struck down", SoundCue::GuardDown, [] {
             auto* guard = ef::GameObject::Create("Guard")->AddComponent<game::PatrolingEnemy>();
             guard->ApplyDamage();
             guard->ApplyDamage();  // a second blow on the same guard is no second kill
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = PlayedCount(c.cue);
        c.happen();
        EXPECT_EQ(PlayedCount(c.cue), before + 1);
    }
    // No frame is run between the cases, so the four clips are still sounding together; a voice
    // for the guard's second blow would make it five.
    EXPECT_EQ(ef::AudioMixer::Shared().ActiveVoices(), 4) << "overlapping, each in its own voice";

    const int coins = PlayedCount(SoundCue::Coin);
    Progress().AddCurrency(game::CurrencyType::Money, -40);
    EXPECT_EQ(PlayedCount(SoundCue::Coin), coins) << "spending is no payment";

    game::GameSettings::Settings()->Sound = false;
    // Clears the four voices from above, so that the zero below can only mean that the grab
    // started none.
    ef::AudioMixer::Shared().StopAll();
    const int grabs = PlayedCount(SoundCue::Grab);
    game::SoundCues::Raise(SoundCue::Grab);
    EXPECT_EQ(PlayedCount(SoundCue::Grab), grabs);
    EXPECT_EQ(ef::AudioMixer::Shared().ActiveVoices(), 0);
}

TEST_F(SoundPlayer, TheSoundSwitchFlipsSoundKeepsItInTheSaveAndClicksWhileOn) {
    // The button calls SetSound on component 22, whose _vibrateImage field points at the icon
    // image 31 that the test reads.
    LoadWith(R"({"id": 20, "name": "Sound Switch", "parent": 10, "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [150, 150],
         "_anchoredPosition": [300, 300]},
        {"type": "Image"}, {"type": "CustomButton", "_actions": {"_calls": [{"target": {"ref": 22}, "method": "SetSound"}]}},
        {"type": "SoundButton", "id": 22, "_vibrateImage": {"ref": 31}}]},
        {"id": 30, "name": "Icon", "parent": 20, "components": [{"type": "RectTransform"}, {"type": "Image", "id": 31}]})");
    EXPECT_EQ(Find<ef::Image>("Icon")->SpriteName(), "sound");
    const int clicks = PlayedCount(SoundCue::Button);
    Tap({300, 300});
    EXPECT_FALSE(game::GameSettings::Settings()->Sound);
    EXPECT_TRUE(game::GameSettings::Settings()->Vibrate) << "the vibration switch is another setting";
    EXPECT_EQ(Find<ef::Image>("Icon")->SpriteName(), "sound_off");
    // Read back from the file on disk, so the tap itself must have written the save.
    EXPECT_FALSE(nlohmann::json::parse(gctest::ReadFile(ProgressPath()))["Sound"].get<bool>());
    EXPECT_EQ(PlayedCount(SoundCue::Button), clicks + 1) << "the click sounds before the switch turns sound off";
    // The click is decided before the setting flips, so this tap still finds sound off and the
    // count stays where the first tap left it.
    Tap({300, 300});
    EXPECT_TRUE(game::GameSettings::Settings()->Sound);
    EXPECT_EQ(PlayedCount(SoundCue::Button), clicks + 1) << "switching on is silent: sound was off at the click";
}

}  // namespace
