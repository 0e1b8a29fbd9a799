#include "engine/platform/AudioOutput.h"

#include <string>

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace ef {

namespace {

struct OutputState {
    SDL_AudioDeviceID device = 0;
    AudioMixer* mixer = nullptr;
};

OutputState& GlobalOutput() {
    static OutputState state;
    return state;
}

// SDL's audio thread asks for the next block; the format was fixed to mono floats at
// the mixer's rate when the device opened (SDL converts to what the hardware takes).
void Fill(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

bool Fail(const std::string& why) {
    Log::Info("Sound off: " + why);
    return false;
}

}  // namespace

bool AudioOutput::Open(AudioMixer& mixer) {
    OutputState& s = GlobalOutput();
    if (s.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(std::string("no audio driver (") + SDL_GetError() + ")");
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;  // about 23 ms at 44.1 kHz: short enough for a hit to feel at once
    want.callback = Fill;
    want.userdata = &mixer;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!s.device) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail("no audio device (" + error + ")");
    }
    s.mixer = &mixer;
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

bool AudioOutput::IsOpen() { return GlobalOutput().device != 0; }

void AudioOutput::Close() {
    OutputState& s = GlobalOutput();
    if (!s.device) return;
    SDL_CloseAudioDevice(s.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = 0;
    s.mixer = nullptr;
}

}  // namespace ef
