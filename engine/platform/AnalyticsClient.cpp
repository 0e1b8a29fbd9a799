/*
 * Queues events oldest first until Flush hands the whole batch to the sink; success empties the
 * queue, while a failed batch waits and goes again with whatever came since.
 */
#include "engine/platform/AnalyticsClient.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsFileSink.h"

namespace ef {

AnalyticsClient::AnalyticsClient() : _sink(std::make_unique<AnalyticsFileSink>()) {}

AnalyticsClient& AnalyticsClient::Instance() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::Report(AnalyticsEvent event) {
    using namespace std::chrono;
    event.unixTimeMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // With 1000 waiting, the oldest makes room. The first drop logs a warning, later ones stay
    // quiet until a successful flush resets the count.
    if (_pending.size() >= MaxPending) {
        _pending.erase(_pending.begin());
        if (_dropped++ == 0) Log::Warning("Analytics: the buffer is full; the oldest events are dropped");
    }
    _pending.push_back(std::move(event));
}

bool AnalyticsClient::Flush() {
    if (_pending.empty()) return true;
    // Without a sink the events stay queued, with no warning.
    if (!_sink) return false;
    std::string error;
    if (!_sink->Send(_pending, error)) {
        Log::Warning("Analytics: " + std::to_string(_pending.size()) + " events kept for later, the send failed: " + error);
        return false;
    }
    _pending.clear();
    _dropped = 0;
    return true;
}

void AnalyticsClient::SetSink(std::unique_ptr<AnalyticsSink> sink) { _sink = std::move(sink); }

}  // namespace ef
