#pragma once
// Plays the shared mixer (audio/AudioMixer) on the first sound device through SDL's
// audio. Without a device, or without a working audio driver (a build server, a
// container, SDL_AUDIODRIVER naming a missing driver), Open logs one line and the game
// goes on silent: nothing else changes. Headless runs never open it. Main thread only;
// the mixer is rendered on SDL's audio thread.
namespace ef {

class AudioMixer;

class AudioOutput {
public:
    /// Starts playing `mixer`; false (after one log line) when no device can be opened.
    /// A second Open while open changes nothing and returns true.
    static bool Open(AudioMixer& mixer);
    static bool IsOpen();
    /// Stops the device and the audio subsystem; harmless when not open.
    static void Close();
};

}  // namespace ef
