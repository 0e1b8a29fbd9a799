// The sound device on a machine that may have none: a missing audio driver is one log
// line and a silent game, never a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioOutput.h"

using namespace ef;

TEST(AudioOutput, AMissingAudioDriverLeavesTheGameSilentAfterOneLine) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    const int sub = Log::Subscribe([&](const std::string& text, const std::string&, LogKind) { lines.push_back(text); });
    Log::SetEcho(false);
    AudioMixer mixer;
    const bool opened = AudioOutput::Open(mixer);
    const bool open = AudioOutput::IsOpen();
    AudioOutput::Close();
    AudioOutput::Close();  // closing what is not open is harmless
    Log::SetEcho(true);
    Log::Unsubscribe(sub);
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(opened);
    EXPECT_FALSE(open);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Sound off: ", 0), 0u) << lines[0];
}
