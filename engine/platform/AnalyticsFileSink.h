#pragma once
// An analytics sink that appends each event as one JSON line to a file in the
// persistent data folder (ef::Paths::DataFile), for play-testing and bug reports.
#include <string>

#include "engine/platform/AnalyticsSink.h"

namespace ef {

class AnalyticsFileSink final : public AnalyticsSink {
public:
    /// `fileName` is a plain name; the folder is looked up at each send, so the sink may
    /// be made before the runner sets the data folder.
    explicit AnalyticsFileSink(std::string fileName = DefaultFileName) : _fileName(std::move(fileName)) {}
    bool Send(const std::vector<AnalyticsEvent>& events, std::string& error) override;

    static constexpr const char* DefaultFileName = "analytics.jsonl";

private:
    std::string _fileName;
};

}  // namespace ef
