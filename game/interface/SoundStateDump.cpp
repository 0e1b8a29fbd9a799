// The "sound" section of the runner's state dump: whether sound is switched on, whether
// a device plays it, and how many times each cue has played (the same in a headless run,
// where the mixer goes unheard, as with speakers).
#include "engine/core/StateDump.h"
#include "engine/platform/AudioOutput.h"
#include "game/game_controller/GameSettings.h"
#include "game/interface/GameSoundPlayer.h"

namespace game {

namespace {

nlohmann::json SoundSection() {
    nlohmann::json played = nlohmann::json::object();
    const GameSoundPlayer::CueCounts& counts = GameSoundPlayer::Played();
    for (size_t i = 0; i < counts.size(); ++i) played[SoundCueName(static_cast<SoundCue>(i))] = counts[i];
    GameSettingsScriptable* settings = GameSettings::Settings();
    return {{"on", !settings || settings->Sound}, {"device", ef::AudioOutput::IsOpen()}, {"played", played}};
}

const ef::StateDumpSection soundSection("sound", SoundSection);

}  // namespace
}  // namespace game
