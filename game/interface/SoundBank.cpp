#include "game/interface/SoundBank.h"

#include <array>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"

namespace game {

namespace {

using ef::SoundLayer;
using ef::Wave;

constexpr size_t CueCount = static_cast<size_t>(SoundCue::Count);

// A short pitched layer: `wave` from `from` to `to` Hz, starting at `start` s.
SoundLayer Tone(Wave wave, float start, float duration, float from, float to, float volume, float decay = 0) {
    SoundLayer l;
    l.wave = wave;
    l.start = start;
    l.duration = duration;
    l.fromHz = from;
    l.toHz = to;
    l.volume = volume;
    l.decay = decay;
    return l;
}

// A noise burst dulled by a low-pass at `lowpass` Hz: hisses high, thuds low.
SoundLayer Noise(float start, float duration, float lowpass, float volume, float decay, float attack = 0.002f) {
    SoundLayer l = Tone(Wave::Noise, start, duration, 0, 0, volume, decay);
    l.lowpassHz = lowpass;
    l.attack = attack;
    return l;
}

// Each cue's layers. Everything is short (under a second) and kept below 0.8 at its
// peak, so a sound alone never reaches the mixer's limiter.
std::vector<SoundLayer> Recipe(SoundCue cue) {
    switch (cue) {
        case SoundCue::Grab:  // a wet grip: a quick downward slide and a squelch
            return {Tone(Wave::Sine, 0, 0.14f, 520, 170, 0.45f, 0.06f), Noise(0, 0.07f, 1400, 0.3f, 0.025f)};
        case SoundCue::Throw:  // a whoosh rising as it leaves
            return {Noise(0, 0.28f, 2600, 0.55f, 0.12f, 0.07f), Tone(Wave::Sine, 0.02f, 0.22f, 260, 640, 0.12f, 0.1f)};
        case SoundCue::Slap:  // a crack with a little body under it
            return {Noise(0, 0.08f, 7000, 0.45f, 0.018f), Tone(Wave::Sine, 0, 0.09f, 240, 120, 0.3f, 0.03f)};
        case SoundCue::Impact:  // a heavy thud
            return {Tone(Wave::Sine, 0, 0.28f, 150, 48, 0.55f, 0.09f), Noise(0, 0.14f, 700, 0.3f, 0.04f)};
        case SoundCue::Shot:  // a bang and its low kick
            return {Noise(0, 0.2f, 4200, 0.6f, 0.045f), Tone(Wave::Square, 0, 0.07f, 130, 55, 0.16f, 0.02f)};
        case SoundCue::PlayerHit:  // an "oof": two falling tones
            return {Tone(Wave::Triangle, 0, 0.2f, 260, 120, 0.45f, 0.09f), Tone(Wave::Square, 0, 0.16f, 390, 180, 0.1f, 0.06f)};
        case SoundCue::GuardDown:  // a long falling "womp"
            return {Tone(Wave::Triangle, 0, 0.5f, 420, 80, 0.5f, 0.22f), Noise(0, 0.12f, 900, 0.2f, 0.05f)};
        case SoundCue::PrisonBreak:  // a crash and the ring of glass falling
            return {Noise(0, 0.6f, 5200, 0.45f, 0.16f), Tone(Wave::Sine, 0.0f, 0.35f, 2100, 2050, 0.12f, 0.09f),
                    Tone(Wave::Sine, 0.06f, 0.35f, 2650, 2600, 0.1f, 0.09f), Tone(Wave::Sine, 0.12f, 0.4f, 3150, 3100, 0.1f, 0.1f)};
        case SoundCue::Coin:  // the two-note bling
            return {Tone(Wave::Square, 0, 0.07f, 988, 988, 0.13f), Tone(Wave::Square, 0.07f, 0.28f, 1319, 1319, 0.13f, 0.1f)};
        case SoundCue::Collect:  // a quick rising arpeggio
            return {Tone(Wave::Sine, 0, 0.09f, 523, 523, 0.35f), Tone(Wave::Sine, 0.07f, 0.09f, 659, 659, 0.35f),
                    Tone(Wave::Sine, 0.14f, 0.09f, 784, 784, 0.35f), Tone(Wave::Sine, 0.21f, 0.3f, 1047, 1047, 0.35f, 0.12f)};
        case SoundCue::Button:  // a soft click
            return {Tone(Wave::Sine, 0, 0.035f, 1300, 800, 0.4f, 0.012f), Noise(0, 0.012f, 4000, 0.15f, 0.004f)};
        case SoundCue::Win:  // a little fanfare after the crash has had its moment
            return {Tone(Wave::Triangle, 0.25f, 0.13f, 523, 523, 0.35f), Tone(Wave::Triangle, 0.37f, 0.13f, 659, 659, 0.35f),
                    Tone(Wave::Triangle, 0.49f, 0.13f, 784, 784, 0.35f), Tone(Wave::Triangle, 0.61f, 0.55f, 1047, 1047, 0.35f, 0.3f),
                    Tone(Wave::Square, 0.61f, 0.55f, 523, 523, 0.08f, 0.3f)};
        case SoundCue::Count: break;
    }
    return {};
}

std::array<std::shared_ptr<const ef::SoundClip>, CueCount>& Clips() {
    static std::array<std::shared_ptr<const ef::SoundClip>, CueCount> clips;
    return clips;
}

}  // namespace

void SoundBank::Prepare(int sampleRate) {
    auto& clips = Clips();
    if (clips[0]) return;
    for (size_t i = 0; i < CueCount; ++i)
        clips[i] = std::make_shared<const ef::SoundClip>(ef::SoundSynth::Make(sampleRate, Recipe(static_cast<SoundCue>(i))));
}

std::shared_ptr<const ef::SoundClip> SoundBank::Clip(SoundCue cue) {
    const auto index = static_cast<size_t>(cue);
    if (index >= CueCount) return nullptr;
    Prepare(ef::AudioMixer::Shared().SampleRate());
    return Clips()[index];
}

float SoundBank::Gain(SoundCue cue) {
    // Shots come from every guard in a fight; they sit under the player's own sounds.
    return cue == SoundCue::Shot ? 0.6f : 1.0f;
}

}  // namespace game
