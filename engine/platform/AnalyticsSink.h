#pragma once
// Where the analytics client sends its buffered events: a file today, a network service
// later. Called on the main thread.
#include <string>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

namespace ef {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// Delivers all `events`, in order. False (with `error` set) when none were taken;
    /// the client then keeps them for the next flush.
    virtual bool Send(const std::vector<AnalyticsEvent>& events, std::string& error) = 0;
};

}  // namespace ef
