// The "autoplay" section of the runner's state dump: the bot's phase, goal and the
// levels it has played, when a bot plays.
#include "engine/core/StateDump.h"
#include "game/autoplay/AutoPlayer.h"

namespace game {

namespace {

nlohmann::json AutoplayState() {
    const AutoPlayer* bot = AutoPlayer::Current();
    return bot ? bot->State() : nlohmann::json(nullptr);
}

const ef::StateDumpSection section("autoplay", AutoplayState);

}  // namespace
}  // namespace game
