#pragma once
// Builds sound effects from a few layers of simple waves, so the game ships no sound
// files. Each layer is one tone or noise burst with its own start, length, pitch sweep,
// envelope and optional low-pass; the clip is their sum. The same layers always give the
// same samples (the noise comes from a fixed-seed generator).
#include <vector>

#include "engine/audio/SoundClip.h"

namespace ef {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SoundLayer {
    Wave wave = Wave::Sine;
    float start = 0;          ///< seconds into the clip
    float duration = 0.1f;    ///< seconds
    float fromHz = 440;       ///< pitch at the start (ignored by noise)
    float toHz = 440;         ///< pitch at the end, reached along an exponential sweep
    float volume = 0.5f;      ///< peak amplitude before the envelope
    float attack = 0.004f;    ///< seconds of linear rise
    float decay = 0;          ///< seconds for the level to fall to 1/e after the attack; 0: holds
    float release = 0.015f;   ///< seconds of linear fade at the end (no click)
    float lowpassHz = 0;      ///< one-pole low-pass cut-off; 0: none (dulls noise into thuds)
};

class SoundSynth {
public:
    /// The sum of `layers`, long enough for the last one to end.
    static SoundClip Make(int sampleRate, const std::vector<SoundLayer>& layers);
    /// Adds one layer onto `clip`, lengthening it when the layer runs past its end.
    static void AddLayer(SoundClip& clip, const SoundLayer& layer);
};

}  // namespace ef
