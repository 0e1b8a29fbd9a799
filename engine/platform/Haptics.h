#pragma once
// Haptic pulses through SDL's haptics (the phone's vibrator, a gamepad's rumble). Where
// no device exists every call does nothing, quietly. Main thread only; SDL's haptic
// subsystem is started on the first pulse.
#include <functional>

namespace ef {

/// The short haptic patterns the game plays.
enum class HapticPreset {
    Selection,    ///< a faint tick: grabs, hits, pick-ups
    LightImpact,  ///< a short soft knock
};

class Haptics {
public:
    using Listener = std::function<void(HapticPreset preset)>;

    /// Plays the preset on the first haptic device, if there is one. Listeners hear
    /// every pulse asked for, device or not (debug overlays, tests).
    static void Play(HapticPreset preset);
    /// Whether a device with rumble was found (starts the subsystem if needed).
    static bool HasDevice();
    /// Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    /// Closes the device and stops the subsystem (the next pulse starts it again).
    static void Shutdown();

    /// Strength (0..1) and length of a preset's pulse.
    static float Strength(HapticPreset preset);
    static unsigned DurationMs(HapticPreset preset);
};

}  // namespace ef
