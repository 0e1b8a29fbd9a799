// The per-phase frame timings behind the runner's --profile: a slow hook shows up in its
// own phase and frame, and the summary's statistics are the ones a reader expects.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;

namespace {

void BusyFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
    }
}

}  // namespace

TEST(FrameProfiler, ASlowUpdateIsChargedToItsPhaseAndFrame) {
    Engine engine;
    FrameProfiler profiler;
    engine.SetProfiler(&profiler);
    auto* probe = GameObject::Create("Slow")->AddComponent<Probe>();
    probe->action = [](Probe& p, const std::string& hook) {
        if (hook == "Update" && p.updates == 4) BusyFor(std::chrono::milliseconds(30));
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
    EXPECT_GE(update["max"].get<double>(), 30.0);
    EXPECT_EQ(update["maxFrame"], 3);
    EXPECT_LE(update["median"].get<double>(), update["p99"].get<double>());
    EXPECT_LE(update["p99"].get<double>(), update["max"].get<double>());
    EXPECT_GE(summary["frame"]["max"].get<double>(), update["max"].get<double>());
    EXPECT_EQ(summary["frame"]["maxFrame"], 3);
    // The slow frame is listed as a hitch (twice the median or more), blamed on its phase.
    ASSERT_FALSE(summary["hitches"].empty());
    bool listed = false;
    for (const auto& h : summary["hitches"])
        if (h["frame"] == 3) listed = h["slowestPhase"] == "update" && h["ms"].get<double>() >= 30.0;
    EXPECT_TRUE(listed) << summary["hitches"].dump();
    for (int i = 0; i < static_cast<int>(FramePhase::Count); ++i)
        EXPECT_TRUE(summary["phases"].contains(FrameProfiler::PhaseName(static_cast<FramePhase>(i))));
}

TEST(FrameProfiler, MedianAndPercentileFollowTheirDefinitions) {
    // 100 frames, two of them slow: the 99th percentile (nearest rank) is the second
    // slowest, the maximum the slowest, the median a fast one.
    FrameProfiler profiler;
    auto frameWith = [&](std::chrono::milliseconds update) {
        profiler.BeginFrame();
        BusyFor(update);
        profiler.Lap(FramePhase::Update);
        profiler.EndFrame();
    };
    for (int i = 0; i < 98; ++i) frameWith(std::chrono::milliseconds(0));
    frameWith(std::chrono::milliseconds(40));
    frameWith(std::chrono::milliseconds(4));
    nlohmann::json update = profiler.Summary()["phases"]["update"];
    EXPECT_LT(update["median"].get<double>(), 1.0);
    EXPECT_GE(update["p99"].get<double>(), 4.0);
    EXPECT_LT(update["p99"].get<double>(), update["max"].get<double>());
    EXPECT_EQ(update["maxFrame"], 98);
    EXPECT_EQ(profiler.Summary()["phases"]["render"]["max"], 0);
}
