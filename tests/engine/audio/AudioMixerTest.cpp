// The mixer as the audio device hears it: clips rendered into a buffer, no sound card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"

using namespace ef;

namespace {

// Plays or synthesizes short clips and compares single samples with values worked out by hand. The
// mixer tests use clips of one constant value, so a rendered sample is the sum of the voices still
// playing, passed through the limiter when loud, and its index tells which clips have ended. The
// synth test needs no mixer and measures the samples of the generated clip directly.
std::shared_ptr<const SoundClip> Constant(float value, int samples, int rate = 1000) {
    auto clip = std::make_shared<SoundClip>();
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<size_t>(samples), value);
    return clip;
}

// The buffer starts at 99, which no test expects, so a sample the mixer leaves unwritten or adds
// onto cannot pass for silence.
std::vector<float> Render(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, OverlappingSoundsAddUpAndNeverClip) {
    struct Case {
        int voices;
        float each;
        float expected;  // what one rendered sample holds
    };
    // Quiet sums pass untouched; loud ones bend below 1 and stay ordered by loudness.
    const Case cases[] = {{1, 0.3f, 0.3f}, {2, 0.3f, 0.6f}, {3, 0.3f, AudioMixer::Limit(0.9f)},
                          {8, 0.5f, AudioMixer::Limit(4.0f)}};
    for (const Case& c : cases) {
        // A new mixer for each case: only 10 of a clip's 50 samples are rendered, so voices kept
        // from the previous case would still add to the sum.
        AudioMixer mixer({1000, 16, 1.0f});
        for (int i = 0; i < c.voices; ++i) mixer.Play(Constant(c.each, 50));
        std::vector<float> out = Render(mixer, 10);
        EXPECT_NEAR(out[0], c.expected, 1e-6f) << c.voices << " voices";
        EXPECT_LT(out[0], 1.0f);
    }
    // The table takes its loud values from Limit itself, so these bounds check the curve on its
    // own: order is kept, the result stays below 1, and negative input mirrors positive.
    EXPECT_GT(AudioMixer::Limit(0.9f), 0.8f);
    EXPECT_GT(AudioMixer::Limit(4.0f), AudioMixer::Limit(0.9f));
    EXPECT_LT(AudioMixer::Limit(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixer::Limit(-100.0f), -AudioMixer::Limit(100.0f));
}

TEST(AudioMixer, ASoundEndsWithItsClipAndAFullMixerDropsTheOneNearestItsEnd) {
    AudioMixer mixer({1000, 2, 1.0f});
    mixer.Play(Constant(0.1f, 5));
    std::vector<float> out = Render(mixer, 8);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    EXPECT_FLOAT_EQ(out[5], 0.0f) << "silence after the clip, not last block's data";
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    mixer.Play(Constant(0.1f, 100));
    mixer.Play(Constant(0.2f, 10));
    mixer.Play(Constant(0.4f, 100));  // both voices busy: the short one gives way
    // 0.1 + 0.4 = 0.5 shows that the 10-sample clip left. Dropping the first clip would give 0.6,
    // refusing the new one 0.3.
    out = Render(mixer, 20);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[15], 0.5f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    mixer.StopAll();
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.0f);
}

TEST(SoundSynth, LayersSumAtTheirStartsWithPitchAndEnvelopeAsAsked) {
    const int rate = 8000;
    SoundLayer tone;
    tone.wave = Wave::Square;
    tone.start = 0.5f;
    tone.duration = 0.25f;
    tone.fromHz = tone.toHz = 100;
    tone.volume = 0.5f;
    tone.attack = tone.release = 0;
    SoundClip clip = SoundSynth::Make(rate, {tone});
    ASSERT_EQ(clip.samples.size(), static_cast<size_t>(0.75f * rate));
    EXPECT_FLOAT_EQ(clip.Duration(), 0.75f);
    EXPECT_EQ(*std::max_element(clip.samples.begin(), clip.samples.begin() + rate / 2), 0.0f) << "silent before its start";
    // A 100 Hz square wave changes sign 50 times over its quarter second.
    int flips = 0;
    // Starting one past the tone's first sample leaves out the step from silence. Half a period is
    // 40 samples, so 2000 samples hold 50 halves with 49 changes between them.
    for (size_t i = rate / 2 + 1; i < clip.samples.size(); ++i)
        flips += (clip.samples[i] > 0) != (clip.samples[i - 1] > 0);
    EXPECT_NEAR(flips, 49, 1);
    EXPECT_FLOAT_EQ(clip.Peak(), 0.5f);

    // A decaying layer falls to 1/e of its peak after its decay time; a release fades to 0.
    SoundLayer ping = tone;
    ping.start = 0;
    ping.wave = Wave::Noise;
    ping.decay = 0.05f;
    ping.release = 0.02f;
    SoundClip faded = SoundSynth::Make(rate, {ping});
    // Returns the signed sample of largest magnitude in a 40-sample (5 ms) window, since a single
    // noise sample may lie near zero at any volume. The window must fit before the clip's end.
    auto peakAround = [&](float t) {
        size_t at = static_cast<size_t>(t * rate);
        return *std::max_element(faded.samples.begin() + at, faded.samples.begin() + at + 40, [](float a, float b) {
            return std::fabs(a) < std::fabs(b);
        });
    };
    EXPECT_NEAR(std::fabs(peakAround(0.05f)), 0.5f / std::exp(1.0f), 0.05f);
    EXPECT_LT(std::fabs(faded.samples.back()), 0.01f) << "faded out, no click at the end";
    EXPECT_EQ(SoundSynth::Make(rate, {ping}).samples, faded.samples) << "the same layers give the same sound";
}
