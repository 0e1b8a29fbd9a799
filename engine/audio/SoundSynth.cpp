/*
 * Renders layers of simple waveforms into one mono buffer. Make starts from an empty clip and runs
 * AddLayer for each layer in turn. AddLayer lengthens the buffer where needed, then takes each raw
 * value from Oscillator, low-passes it, scales it by the volume and Envelope, and adds it to what
 * is already there.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ef {

namespace {

constexpr double TwoPi = 6.283185307179586;

// One period of each wave at phase p in [0, 1).
float Oscillator(Wave wave, double p, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(TwoPi * p));
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back through 0 at p = 0.75.
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw: return static_cast<float>(2 * p - 1);
        case Wave::Noise:
            // The unsigned state wraps on overflow. Its top 24 bits, 0 to 16777215, are scaled to
            // [-1, 1).
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0;
}

float Envelope(const SoundLayer& layer, float t) {
    float level = 1;
    if (layer.attack > 0 && t < layer.attack) level = t / layer.attack;
    else if (layer.decay > 0) level = std::exp(-(t - layer.attack) / layer.decay);
    // The release multiplies the decayed level instead of replacing it: with a release of 0.015 s
    // and 0.003 s left, the factor is 0.2.
    const float left = layer.duration - t;
    if (layer.release > 0 && left < layer.release) level *= std::max(0.0f, left / layer.release);
    return level;
}

}  // namespace

void SoundSynth::AddLayer(SoundClip& clip, const SoundLayer& layer) {
    const int rate = clip.sampleRate;
    if (rate <= 0 || layer.duration <= 0) return;
    const size_t first = static_cast<size_t>(std::max(0.0f, layer.start) * rate);
    const size_t count = static_cast<size_t>(layer.duration * rate);
    if (clip.samples.size() < first + count) clip.samples.resize(first + count, 0.0f);
    // The pitch glides exponentially, as the ear hears a steady sweep.
    const double ratio = layer.fromHz > 0 && layer.toHz > 0 ? std::log(layer.toHz / layer.fromHz) : 0.0;
    // A smoothing of 1 makes the filter copy its input, which is the case without a low-pass.
    const float smoothing = layer.lowpassHz > 0 ? 1.0f - std::exp(static_cast<float>(-TwoPi) * layer.lowpassHz / rate) : 1.0f;
    std::uint32_t noise = 0x2545F491u;
    double phase = 0;
    float filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // From 440 to 880 Hz, the halfway pitch is about 622 Hz, not 660.
        const double hz = layer.fromHz * std::exp(ratio * t / layer.duration);
        const float raw = Oscillator(layer.wave, phase, noise);
        filtered += smoothing * (raw - filtered);
        clip.samples[first + i] += filtered * layer.volume * Envelope(layer, t);
        // Accumulating the phase keeps the wave continuous while the pitch moves; fmod keeps it
        // below 1, as Oscillator needs.
        phase = std::fmod(phase + hz / rate, 1.0);
    }
}

SoundClip SoundSynth::Make(int sampleRate, const std::vector<SoundLayer>& layers) {
    SoundClip clip;
    clip.sampleRate = sampleRate;
    for (const SoundLayer& layer : layers) AddLayer(clip, layer);
    return clip;
}

}  // namespace ef
