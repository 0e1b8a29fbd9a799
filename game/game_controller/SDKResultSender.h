#pragma once
// Reports level starts and ends (and, on request, reward events) to the analytics
// client, and echoes each report to the log and, with _displayLog, on screen.
// A scene singleton of the start-up scene's surviving object.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class SDKResultSender : public ef::Behaviour {
    EF_COMPONENT(SDKResultSender, ef::Behaviour)
public:
    static SDKResultSender* Instance();

    void Awake() override;

    /// "level_start" {"level_number"}; starts the play-time clock.
    void SendStartLevel();
    /// "level_finish" {"level_number", "result", "play_time"}; `result` is "win",
    /// "lose" or "restart"; play_time in whole seconds of game time since the last
    /// level start (pauses excluded).
    void SendLevelEnd(const std::string& result);
    /// `eventName` {"ad_type", "placement", "result", "connection"}.
    void RewardReport(const std::string& eventName, const std::string& adType, const std::string& placement,
                      const std::string& result, bool connection);

    void SetDisplayLog(bool value) { _displayLog = value; }

    static void Reflect(ef::TypeBuilder<SDKResultSender>& t) { t.Field("_displayLog", &SDKResultSender::_displayLog); }

private:
    void Echo(const std::string& text) const;
    static int CurrentLevel();

    bool _displayLog = false;  ///< also print the reports on screen
    double _startTime = 0;     ///< game time (scaled seconds since the app started) of the last level start
};

}  // namespace game
