// Vision-cone ray casts: every guard casts a horizontal fan of 180 rays from eye height
// each frame. Baseline: the same rays through Bullet's btCollisionWorld::rayTest one
// by one (btDbvtBroadphase, btBoxShape per box), on one thread, as the physics module
// would cast them. Ours: one RaycastBatch on a one-thread JobSystem (the like-for-like
// figure) and on all cores (the scaling figure). The three run interleaved in one loop.
//
// Levels are office-like and random (bench/OfficeLevel.h): rooms of walls with doorways,
// furniture and a few boxes knocked askew, plus sliding doors as moving boxes;
// the level grows with the box count at a constant density, as real levels do.
//
// The summary at the end prints, per level, ns per ray for each, the speed-up over
// Bullet on one thread (goal 100×) and the speed-up from one thread to all cores.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/ColdCaches.h"
#include "bench/OfficeLevel.h"
#include "engine/jobs/Jobs.h"

namespace {

using namespace ef;
using namespace bench::office;

constexpr int BoxCounts[] = {100, 350, 1000, 3000};
constexpr int GuardCounts[] = {24, 200};
struct Scenario {
    Level level;
    RaycastWorld world;
    std::unique_ptr<BulletLevel> bullet;
    std::vector<MovingBoxHandle> doors;
    std::map<int, std::vector<RaycastCommand>> fans;  // by guard count

    explicit Scenario(int boxes) : level(MakeOffice(1000u + static_cast<unsigned>(boxes), boxes)) {
        for (const RaycastBoxDesc& b : level.boxes) world.AddStaticBox(b);
        for (const RaycastBoxDesc& d : level.doors) doors.push_back(world.AddMovingBox(d));
        world.Build();
        bullet = std::make_unique<BulletLevel>(level);
        for (int guards : GuardCounts) fans[guards] = MakeGuardFans(level, guards, 77u + static_cast<unsigned>(guards));
    }

    // Doors slide a little each frame, in both worlds, before the casts.
    void MoveDoors(int frame) {
        for (int k = 0; k < DoorCount; ++k) {
            Vector3 c = level.doors[k].center;
            c.x += 0.5f * std::sin(0.1f * static_cast<float>(frame + k));
            world.SetMovingBoxPose(doors[k], c, QuaternionIdentity);
            bullet->PoseDoor(k, c);
        }
    }
};

Scenario& GetScenario(int boxes) {
    static std::map<int, std::unique_ptr<Scenario>> scenarios;
    auto& s = scenarios[boxes];
    if (!s) s = std::make_unique<Scenario>(boxes);
    return *s;
}

// How often our answer matches Bullet's (hit or miss, and where, within `tolerance`): a
// check that both cast the same rays into the same level, not a test of either. At 1 mm
// some per cent differ: Bullet's convex cast stops a few millimetres short of a face and
// is off by up to its collision margin (4 cm) at box edges; the exact test in
// tests/engine/jobs holds ours to 1 mm of a double-precision reference instead.
double AgreementWithBullet(Scenario& s, JobSystem& jobs, RaycastBatch& batch,
                           const std::vector<RaycastCommand>& commands, float tolerance) {
    s.MoveDoors(0);
    std::vector<RayHit> ours(commands.size());
    batch.Schedule(jobs, s.world, commands, ours).Complete();
    int agree = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const RayHit theirs = s.bullet->Cast(commands[i]);
        agree += theirs.IsHit() == ours[i].IsHit() &&
                 (!theirs.IsHit() || glm::length(theirs.point - ours[i].point) <= tolerance);
    }
    return static_cast<double>(agree) / static_cast<double>(commands.size());
}

// One pass of each per iteration, in turn: Bullet one ray after another, ours on one
// thread, ours on all cores. The machine is shared, so its load drifts; interleaved, the
// three passes see the same load and their ratios hold even when absolute times do not.
// Each pass is timed as a frame meets it: once, right after the caches were filled with
// other data (a second pass over the same rays would find the level, the grid and the
// commands warm, which no frame does).
void BM_VisionCones(benchmark::State& state) {
    Scenario& s = GetScenario(static_cast<int>(state.range(0)));
    const auto& commands = s.fans[static_cast<int>(state.range(1))];
    std::vector<RayHit> results(commands.size());
    JobSystem single(JobSystemSettings{1}), all;
    RaycastBatch batch;
    bench::ColdCaches caches;
    double bulletSeconds = 0, singleSeconds = 0, allSeconds = 0;
    auto timedCold = [&](double& total, auto&& pass) {
        caches.Evict();
        const auto start = std::chrono::steady_clock::now();
        pass();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        return seconds;
    };
    auto bullet = [&] {
        for (size_t i = 0; i < commands.size(); ++i) results[i] = s.bullet->Cast(commands[i]);
        benchmark::DoNotOptimize(results.data());
    };
    auto ours = [&](JobSystem& jobs) {
        batch.Schedule(jobs, s.world, commands, results).Complete();
        benchmark::DoNotOptimize(results.data());
    };
    // Untimed first passes: the scratch memory and the thread pool are set up, as they
    // are after a level's first frame.
    double unused = 0;
    timedCold(unused, [&] { ours(single); });
    timedCold(unused, [&] { ours(all); });
    int frame = 0;
    for (auto _ : state) {
        s.MoveDoors(frame++);
        double seconds = timedCold(bulletSeconds, bullet);
        seconds += timedCold(singleSeconds, [&] { ours(single); });
        seconds += timedCold(allSeconds, [&] { ours(all); });
        state.SetIterationTime(seconds);
    }
    const double rays = static_cast<double>(commands.size()) * static_cast<double>(state.iterations());
    state.counters["bullet_ns"] = bulletSeconds * 1e9 / rays;
    state.counters["ours1T_ns"] = singleSeconds * 1e9 / rays;
    state.counters["oursAllT_ns"] = allSeconds * 1e9 / rays;
    state.counters["speedup"] = bulletSeconds / singleSeconds;
    state.counters["scaling"] = singleSeconds / allSeconds;
    state.counters["threads"] = all.ThreadCount();
    state.counters["agree_5cm"] = AgreementWithBullet(s, single, batch, commands, 0.05f);
    state.counters["agree_1mm"] = AgreementWithBullet(s, single, batch, commands, 0.001f);
}

// Collects the runs, then prints the ratios measured in this run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // With --benchmark_repetitions the median stands for the level (it comes
            // after the repetitions and replaces them).
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto& args = run.run_name.args;  // "boxes:N/guards:M"
            int boxes = 0, guards = 0;
            std::sscanf(args.c_str(), "boxes:%d/guards:%d", &boxes, &guards);
            auto& row = _rows[{boxes, guards}];
            for (const char* name : {"bullet_ns", "ours1T_ns", "oursAllT_ns", "speedup", "scaling", "threads"}) {
                const auto it = run.counters.find(name);
                if (it != run.counters.end()) row[name] = it->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nVision-cone ray casts, ns per ray, each pass cold (the three interleaved in one loop)\n");
        std::printf("%-24s %10s %10s %9s %10s %9s\n", "level", "Bullet", "ours 1T", "speed-up", "ours allT", "scaling");
        int threads = 0;
        for (auto& [level, row] : _rows) {
            const std::string label = std::to_string(level.first) + " boxes, " + std::to_string(level.second) + " guards";
            std::printf("%-24s %10.1f %10.2f %8.0fx %10.2f %8.1fx\n", label.c_str(), row["bullet_ns"], row["ours1T_ns"],
                        row["speedup"], row["oursAllT_ns"], row["scaling"]);
            threads = static_cast<int>(row["threads"]);
        }
        std::printf("(allT = %d threads; goal: speed-up >= 100x at every box count)\n", threads);
    }

private:
    std::map<std::pair<int, int>, std::map<std::string, double>> _rows;  // by (boxes, guards)
};

void Register() {
    for (int boxes : BoxCounts)
        for (int guards : GuardCounts)
            benchmark::RegisterBenchmark("BM_VisionCones", BM_VisionCones)
                ->ArgNames({"boxes", "guards"})
                ->Args({boxes, guards})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
