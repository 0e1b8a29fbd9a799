/*
 * Records wall time in milliseconds per frame and per phase, then reduces it to a JSON summary.
 * BeginFrame clears the running totals, Lap charges elapsed time to one of them, and EndFrame
 * appends them to one growing list per phase, plus one for whole frames. Entries at the same index
 * in these lists belong to the same frame, which is how Hitches finds the phases of a long frame.
 * Summary passes the frame median on to Hitches as its yardstick.
 */
#include "engine/core/FrameProfiler.h"

#include <algorithm>
#include <cmath>

namespace ef {

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// Median, 99th percentile (nearest rank) and maximum of `samples` (ms, one per frame),
/// and the frame (from 0) that took the maximum.
nlohmann::json Statistics(const std::vector<float>& samples) {
    // Without samples there is no maximum to dereference and no middle element to index, so zeros
    // stand in.
    if (samples.empty()) return {{"median", 0}, {"p99", 0}, {"max", 0}, {"maxFrame", 0}};
    // Searched before sorting, because sorting loses the frame numbers; on a tie the earliest
    // frame wins.
    size_t worst = std::max_element(samples.begin(), samples.end()) - samples.begin();
    std::vector<float> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    double median = n % 2 ? sorted[n / 2] : (double(sorted[n / 2 - 1]) + sorted[n / 2]) / 2;
    // Ranks count from 1: 150 samples give ceil(148.5) = 149, so sorted[148] is read. With 10
    // samples the rank is 10, which is the maximum itself.
    size_t rank = static_cast<size_t>(std::ceil(0.99 * double(n)));
    double p99 = sorted[std::clamp<size_t>(rank, 1, n) - 1];
    // Microseconds are as fine as wall time on these machines means anything.
    auto round = [](double ms) { return std::round(ms * 1000) / 1000; };
    return {{"median", round(median)}, {"p99", round(p99)}, {"max", round(sorted.back())}, {"maxFrame", worst}};
}

}  // namespace

// The names become keys of the summary's "phases" object, so each phase needs its own case: two
// phases falling through to "?" would overwrite each other there.
const char* FrameProfiler::PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::PlatformEvents: return "platformEvents";
        case FramePhase::SceneLoad: return "sceneLoad";
        case FramePhase::Physics: return "physics";
        case FramePhase::Input: return "input";
        case FramePhase::Update: return "update";
        case FramePhase::Routines: return "routines";
        case FramePhase::AfterUpdate: return "afterUpdate";
        case FramePhase::Animate: return "animate";
        case FramePhase::LateUpdate: return "lateUpdate";
        case FramePhase::AfterLateUpdate: return "afterLateUpdate";
        case FramePhase::Render: return "render";
        case FramePhase::EndOfFrame: return "endOfFrame";
        case FramePhase::Present: return "present";
        case FramePhase::Count: break;
    }
    return "?";
}

void FrameProfiler::BeginFrame() {
    _open = true;
    // One clock reading serves both, so the first lap starts exactly where the frame does.
    _frameStart = _lastLap = _now();
    _current.fill(0);
}

void FrameProfiler::Lap(FramePhase phase) {
    if (!_open) return;
    Clock::time_point now = _now();
    // Added rather than assigned, so a phase lapped twice in one frame reports the sum.
    _current[static_cast<size_t>(phase)] += Milliseconds(now - _lastLap);
    _lastLap = now;
}

void FrameProfiler::EndFrame() {
    if (!_open) return;
    _open = false;
    _frames.push_back(static_cast<float>(Milliseconds(_now() - _frameStart)));
    // A phase that had no lap still gets its 0 here, which keeps the lists aligned by frame.
    for (size_t i = 0; i < _phases.size(); ++i) _phases[i].push_back(static_cast<float>(_current[i]));
}

nlohmann::json FrameProfiler::Hitches(double medianMs) const {
    nlohmann::json hitches = nlohmann::json::array();
    // The scan runs in frame order and stops at the cap, so a later hitch is left out even if it
    // is longer.
    for (size_t f = 0; f < _frames.size() && hitches.size() < MaxHitches; ++f) {
        // Strictly more than twice: with a median of 16 ms, a 32 ms frame is no hitch but a 33 ms
        // one is.
        if (_frames[f] <= 2 * medianMs) continue;
        size_t slowest = 0;
        for (size_t i = 1; i < _phases.size(); ++i)
            if (_phases[i][f] > _phases[slowest][f]) slowest = i;
        hitches.push_back({{"frame", f},
                           {"ms", std::round(double(_frames[f]) * 1000) / 1000},
                           {"slowestPhase", PhaseName(static_cast<FramePhase>(slowest))}});
    }
    return hitches;
}

nlohmann::json FrameProfiler::Summary() const {
    nlohmann::json phases = nlohmann::json::object();
    for (size_t i = 0; i < _phases.size(); ++i) phases[PhaseName(static_cast<FramePhase>(i))] = Statistics(_phases[i]);
    nlohmann::json frame = Statistics(_frames);
    return {{"frames", _frames.size()},
            {"unit", "ms"},
            {"frame", frame},
            {"phases", phases},
            {"hitches", Hitches(frame["median"].get<double>())}};
}

}  // namespace ef
