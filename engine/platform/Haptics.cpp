/*
 * Plays short rumble pulses and tells subscribers about each one. Play and HasDevice start SDL's
 * haptics on demand through Start, and Shutdown undoes that. The device, the started flag and the
 * subscriber list live in one function-local static, created on first use.
 */
#include "engine/platform/Haptics.h"

#include <memory>
#include <vector>

#include <SDL.h>

namespace ef {

namespace {
struct Subscriber {
    int id;
    Haptics::Listener fn;
};
struct HapticsState {
    bool started = false;
    SDL_Haptic* device = nullptr;
    // Copy-on-write so a listener may unsubscribe while being called.
    std::shared_ptr<const std::vector<Subscriber>> listeners = std::make_shared<std::vector<Subscriber>>();
    int nextId = 1;
};
HapticsState& GlobalHaptics() {
    static HapticsState state;
    return state;
}

// Opens the first device that can rumble. No device is not an error: most desktops
// have none, and phones without a vibrator just stay silent.
void Start() {
    auto& s = GlobalHaptics();
    if (s.started) return;
    // Set before the attempts, so a machine without haptics is probed once and not on every pulse;
    // Shutdown clears it.
    s.started = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !s.device; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) s.device = h;
        else SDL_HapticClose(h);
    }
}
}  // namespace

float Haptics::Strength(HapticPreset preset) { return preset == HapticPreset::Selection ? 0.25f : 0.45f; }
unsigned Haptics::DurationMs(HapticPreset preset) { return preset == HapticPreset::Selection ? 12u : 20u; }

void Haptics::Play(HapticPreset preset) {
    Start();
    auto& s = GlobalHaptics();
    if (s.device) SDL_HapticRumblePlay(s.device, Strength(preset), DurationMs(preset));
    // This reference keeps the list alive while a listener swaps in a new one. A change made
    // during the pulse therefore takes effect from the next pulse.
    auto list = s.listeners;
    for (const auto& l : *list) l.fn(preset);
}

bool Haptics::HasDevice() {
    Start();
    return GlobalHaptics().device != nullptr;
}

int Haptics::Subscribe(Listener listener) {
    auto& s = GlobalHaptics();
    auto next = std::make_shared<std::vector<Subscriber>>(*s.listeners);
    int id = s.nextId++;
    next->push_back({id, std::move(listener)});
    s.listeners = std::move(next);
    return id;
}

// An unknown id just leaves an equal copy of the list. Ids count upwards and are not reused, so a
// stale id cannot remove a later subscriber.
void Haptics::Unsubscribe(int id) {
    auto& s = GlobalHaptics();
    auto next = std::make_shared<std::vector<Subscriber>>();
    for (const auto& l : *s.listeners)
        if (l.id != id) next->push_back(l);
    s.listeners = std::move(next);
}

// Subscribers and their ids survive this; only the device side is reset.
void Haptics::Shutdown() {
    auto& s = GlobalHaptics();
    if (!s.started) return;
    if (s.device) SDL_HapticClose(s.device);
    s.device = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.started = false;
}

}  // namespace ef
