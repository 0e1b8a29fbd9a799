// The per-phase frame timings behind the runner's --profile: a slow hook shows up in its
// own phase and frame, and the summary's statistics are the ones a reader expects.
#include <chrono>

#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;

namespace {

/// A clock the test moves by hand: a frame takes exactly the time the test gives it, so a
/// pre-empted test process cannot turn a fast frame into the slowest one.
struct ManualClock {
    FrameProfiler::Clock::time_point now{};
    void Advance(std::chrono::milliseconds time) { now += time; }
    FrameProfiler::TimeSource Source() {
        return [this] { return now; };
    }
};

void BusyFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
    }
}

}  // namespace

TEST(FrameProfiler, ASlowUpdateIsChargedToItsPhaseAndFrame) {
    Engine engine;
    ManualClock clock;
    FrameProfiler profiler(clock.Source());
    engine.SetProfiler(&profiler);
    auto* probe = GameObject::Create("Slow")->AddComponent<Probe>();
    probe->action = [&](Probe& p, const std::string& hook) {
        if (hook == "Update" && p.updates == 4) clock.Advance(std::chrono::milliseconds(30));
    };
    for (int i = 0; i < 10; ++i) {
        profiler.BeginFrame();
        engine.Frame(1.0f / 60);
        profiler.EndFrame();
    }
    engine.Frame(1.0f / 60);  // a frame nobody opened is not counted
    nlohmann::json summary = profiler.Summary();
    EXPECT_EQ(summary["frames"], 10);
    const nlohmann::json& update = summary["phases"]["update"];
    EXPECT_EQ(update["max"], 30.0);
    EXPECT_EQ(update["maxFrame"], 3);
    EXPECT_EQ(update["median"], 0.0);
    EXPECT_EQ(summary["phases"]["physics"]["max"], 0.0);
    EXPECT_EQ(summary["frame"]["max"], 30.0);
    EXPECT_EQ(summary["frame"]["maxFrame"], 3);
    // The slow frame, and only it, is listed as a hitch (over twice the median), blamed on
    // its phase.
    ASSERT_EQ(summary["hitches"].size(), 1u) << summary["hitches"].dump();
    EXPECT_EQ(summary["hitches"][0]["frame"], 3);
    EXPECT_EQ(summary["hitches"][0]["slowestPhase"], "update");
    EXPECT_EQ(summary["hitches"][0]["ms"], 30.0);
    for (int i = 0; i < static_cast<int>(FramePhase::Count); ++i)
        EXPECT_TRUE(summary["phases"].contains(FrameProfiler::PhaseName(static_cast<FramePhase>(i))));
}

TEST(FrameProfiler, MedianAndPercentileFollowTheirDefinitions) {
    // 100 frames, two of them slow: the 99th percentile (nearest rank) is the second
    // slowest, the maximum the slowest, the median a fast one.
    ManualClock clock;
    FrameProfiler profiler(clock.Source());
    auto frameWith = [&](std::chrono::milliseconds update) {
        profiler.BeginFrame();
        clock.Advance(update);
        profiler.Lap(FramePhase::Update);
        profiler.EndFrame();
    };
    for (int i = 0; i < 98; ++i) frameWith(std::chrono::milliseconds(i < 50 ? 0 : 1));
    frameWith(std::chrono::milliseconds(40));
    frameWith(std::chrono::milliseconds(4));
    nlohmann::json update = profiler.Summary()["phases"]["update"];
    // Sorted: 50 zeros, 48 ones, 4, 40; an even count's median is the mean of the middle two.
    EXPECT_EQ(update["median"], 0.5);
    EXPECT_EQ(update["p99"], 4.0);
    EXPECT_EQ(update["max"], 40.0);
    EXPECT_EQ(update["maxFrame"], 98);
    EXPECT_EQ(profiler.Summary()["phases"]["render"]["max"], 0);
    // One more frame makes the count odd: the median is the middle sample.
    frameWith(std::chrono::milliseconds(1));
    EXPECT_EQ(profiler.Summary()["phases"]["update"]["median"], 1.0);
}

TEST(FrameProfiler, ByDefaultAFrameTakesItsWallTime) {
    FrameProfiler profiler;
    profiler.BeginFrame();
    BusyFor(std::chrono::milliseconds(5));
    profiler.Lap(FramePhase::Update);
    profiler.EndFrame();
    nlohmann::json summary = profiler.Summary();
    // Waiting can only make it longer, so a loaded machine cannot fail this.
    EXPECT_GE(summary["phases"]["update"]["max"].get<double>(), 5.0);
    EXPECT_GE(summary["frame"]["max"].get<double>(), summary["phases"]["update"]["max"].get<double>());
}
