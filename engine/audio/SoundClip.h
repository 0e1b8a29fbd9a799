#pragma once
// A short sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are
// made once (synthesised at start-up, SoundSynth) and shared, read-only, by every voice
// that plays them, the audio thread's included.
#include <vector>

namespace ef {

struct SoundClip {
    int sampleRate = 44100;
    std::vector<float> samples;

    float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
    /// The largest absolute sample.
    float Peak() const;
};

}  // namespace ef
