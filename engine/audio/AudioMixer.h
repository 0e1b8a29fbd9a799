#pragma once
// Plays several clips at once: each Play takes a voice, Render sums the voices into a
// buffer. The device's thread calls Render (platform/AudioOutput); tests call it
// directly, so the mix can be checked without any sound card. Play and Render may run
// on different threads; a short lock guards the voices.
//
// The sum goes through a soft limiter: up to 0.8 it passes untouched, above it bends
// smoothly towards 1 without ever reaching it, so overlapping sounds never clip.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace ef {

class AudioMixer {
public:
    struct Settings {
        int sampleRate = 44100;
        int maxVoices = 16;     ///< sounds at once; a new one replaces the nearest to its end
        float masterGain = 0.9f;
    };

    explicit AudioMixer(Settings settings);
    AudioMixer() : AudioMixer(Settings{}) {}

    /// Starts `clip` from its beginning at `gain`. Clips are expected at this mixer's
    /// sample rate. Any thread.
    void Play(std::shared_ptr<const SoundClip> clip, float gain = 1);
    void StopAll();
    /// Writes the next `frames` mono samples of the mix into `out`, advancing every voice.
    void Render(float* out, int frames);

    int ActiveVoices() const;
    int SampleRate() const { return _settings.sampleRate; }

    /// Where the limiter takes `x`: the identity up to 0.8, then a smooth bend below 1.
    static float Limit(float x);

    /// The game's mixer: the one the audio device plays.
    static AudioMixer& Shared();

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        size_t position = 0;
        float gain = 1;
        size_t Left() const { return clip ? clip->samples.size() - position : 0; }
    };

    Settings _settings;
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;  ///< at most maxVoices, finished ones dropped by Render
};

}  // namespace ef
