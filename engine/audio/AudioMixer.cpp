/*
 * Mixes clips into a mono buffer. Play fills or replaces a voice; Render adds up the voices, drops
 * those that have ended, then applies the master gain and the limiter. The mutex covers each
 * access to the voice list, while the settings stay fixed after construction and are read without
 * it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace ef {

AudioMixer::AudioMixer(Settings settings) : _settings(settings) {
    // At least one voice, so the search in Play for a voice to replace never sees an empty list.
    _settings.maxVoices = std::max(1, _settings.maxVoices);
    _voices.reserve(static_cast<size_t>(_settings.maxVoices));
}

void AudioMixer::Play(std::shared_ptr<const SoundClip> clip, float gain) {
    if (!clip || clip->samples.empty()) return;
    std::lock_guard lock(_mutex);
    Voice voice{std::move(clip), 0, gain};
    if (_voices.size() < static_cast<size_t>(_settings.maxVoices)) {
        _voices.push_back(std::move(voice));
        return;
    }
    // All busy: the sound closest to its end is the one least missed.
    auto nearest = std::min_element(_voices.begin(), _voices.end(),
                                    [](const Voice& a, const Voice& b) { return a.Left() < b.Left(); });
    *nearest = std::move(voice);
}

void AudioMixer::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_voices.size());
}

// Beyond the knee the excess is squeezed into the remaining 0.2: for 1.0, over is 1 and the result
// is 0.8 + 0.2 * 1/2 = 0.9. The sign is kept.
float AudioMixer::Limit(float x) {
    constexpr float knee = 0.8f, room = 1.0f - knee;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // A rational bend: slope 1 at the knee (no kink), 1 only at infinity; the clamp
    // keeps float rounding from landing on it.
    const float over = (a - knee) / room;
    return std::copysign(std::min(knee + room * over / (1 + over), 0.9999f), x);
}

void AudioMixer::Render(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        // A clip that ends inside this buffer adds only what it has left.
        const size_t n = std::min(voice.Left(), static_cast<size_t>(frames));
        const float* from = voice.clip->samples.data() + voice.position;
        for (size_t i = 0; i < n; ++i) out[i] += from[i] * voice.gain;
        voice.position += n;
    }
    std::erase_if(_voices, [](const Voice& v) { return v.Left() == 0; });
    for (int i = 0; i < frames; ++i) out[i] = Limit(out[i] * _settings.masterGain);
}

// Built on the first call; the language makes that initialisation thread-safe.
AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer;
    return mixer;
}

}  // namespace ef
