/*
 * Builds an analytics event for each level start, level end or reward, hands it to the client,
 * flushes at once and then echoes a text form. Start and end are linked through _startTime, which
 * SendStartLevel sets and SendLevelEnd subtracts from the current time. Awake makes the component
 * the shared instance, replacing one registered earlier.
 */
#include "game/game_controller/SDKResultSender.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsClient.h"
#include "game/framework/DisplayLog.h"
#include "game/game_controller/LevelManager.h"

namespace game {

EF_REGISTER_COMPONENT(SDKResultSender)

namespace {
ef::Ref<SDKResultSender>& SDKResultSenderRef() {
    static ef::Ref<SDKResultSender> instance;
    return instance;
}
}  // namespace

SDKResultSender* SDKResultSender::Instance() { return SDKResultSenderRef().Get(); }

void SDKResultSender::Awake() { SDKResultSenderRef() = ef::Ref<SDKResultSender>(this); }

int SDKResultSender::CurrentLevel() {
    LevelManager* levels = LevelManager::Instance();
    // Level 0 stands in when there is no LevelManager, so the report is still sent.
    return levels ? levels->LevelNum() : 0;
}

void SDKResultSender::Echo(const std::string& text) const {
    ef::Log::Info(text);
    if (_displayLog) DisplayLog::Print(text);
}

void SDKResultSender::SendStartLevel() {
    const int level = CurrentLevel();
    ef::AnalyticsEvent event{"level_start", {}};
    event.Add("level_number", level);
    // Each call moves the start forward, so play time counts from the latest start.
    _startTime = ef::Time::TimeSinceStart();
    auto& client = ef::AnalyticsClient::Instance();
    client.Report(std::move(event));
    client.Flush();
    Echo("Level Started: Level Number: <color=green>" + std::to_string(level) + "</color>");
}

// A start at 12.5 and an end at 75.25 differ by 62.75, reported as 62. With no earlier start,
// _startTime is 0 and the result is the time since the app started.
void SDKResultSender::SendLevelEnd(const std::string& result) {
    const int level = CurrentLevel();
    // Whole seconds, the fraction dropped.
    const int playTime = static_cast<int>(std::floor(ef::Time::TimeSinceStart() - _startTime));
    ef::AnalyticsEvent event{"level_finish", {}};
    event.Add("level_number", level).Add("result", result).Add("play_time", playTime);
    auto& client = ef::AnalyticsClient::Instance();
    client.Report(std::move(event));
    client.Flush();
    Echo("Level Finished: Level Number: <color=green>" + std::to_string(level) + " </color>: Result: <color=green>" +
         result + "</color>: Play time: <color=green>" + std::to_string(playTime) + "</color>");
}

void SDKResultSender::RewardReport(const std::string& eventName, const std::string& adType, const std::string& placement,
                                   const std::string& result, bool connection) {
    ef::AnalyticsEvent event{eventName, {}};
    event.Add("ad_type", adType).Add("placement", placement).Add("result", result).Add("connection", connection);
    const std::string text = "<color=yellow>" + eventName + " - " + adType + " - " + placement + " - " + result + " - " +
                             (connection ? "True" : "False") + "</color>";
    auto& client = ef::AnalyticsClient::Instance();
    // The event is moved away here, which is why the echo text is built from the arguments.
    client.Report(std::move(event));
    client.Flush();
    Echo(text);
}

}  // namespace game
