#pragma once
// The analytics client: the game reports named events with named values; the client
// buffers them and hands the buffer to its sink on Flush. By default the sink is an
// AnalyticsFileSink (JSON lines in the data folder); a network sink can replace it.
// Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"
#include "engine/platform/AnalyticsSink.h"

namespace ef {

class AnalyticsClient {
public:
    /// The client of this run.
    static AnalyticsClient& Instance();

    /// Buffers the event (stamped with the wall-clock time); nothing is sent yet.
    void Report(AnalyticsEvent event);
    void Report(const std::string& name) { Report(AnalyticsEvent{name, {}}); }
    /// Sends the buffer to the sink. On failure the events stay buffered (a warning is
    /// logged) and go with the next flush; false then.
    bool Flush();

    void SetSink(std::unique_ptr<AnalyticsSink> sink);
    size_t PendingCount() const { return _pending.size(); }
    /// Forgets the buffered events unsent (a new session, tests).
    void DiscardPending() { _pending.clear(); }

    /// The most events kept while the sink fails; older ones are dropped first.
    static constexpr size_t MaxPending = 1000;

private:
    AnalyticsClient();

    std::vector<AnalyticsEvent> _pending;
    std::unique_ptr<AnalyticsSink> _sink;
    size_t _dropped = 0;
};

}  // namespace ef
