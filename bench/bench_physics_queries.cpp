// Ray casts through the physics module against raw Bullet on the very same world: 300
// static boxes made through the engine (BoxColliders), 100,000 rays of 30 m with
// seeded random origins and directions, the same rays for both.
//   closest hit: Physics::Raycast vs btCollisionWorld::rayTest + ClosestRayResultCallback
//                (goal: the module at most 1.15× raw Bullet)
// Both run in the same loop, in turns; the summary prints the median of three runs.
//   all hits:    Physics::RaycastNonAlloc into a caller buffer vs rayTest +
//                AllHitsRayResultCallback (which allocates its arrays per ray)
// The module's extra work per ray is the main-thread check, the "did anything move"
// check, the layer-mask and trigger filter and turning Bullet's result into a RaycastHit.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "bench/BenchMain.h"

namespace {

using namespace ef;

constexpr int kBoxes = 300;
constexpr int kRays = 100000;
constexpr float kRayLength = 30.0f;
constexpr float kArea = 60.0f;  // boxes and ray origins within ±kArea/2 on X and Z

struct World {
    Engine engine;
    std::vector<Vector3> origins, directions;

    World() {
        Log::SetEcho(false);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2), size(0.5f, 3.0f), yaw(0, 360);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* go = GameObject::Create("Box");
            go->SetLayer(i % 4 == 0 ? 6 : 0);
            go->GetTransform()->SetPosition({across(random), size(random) * 0.5f, across(random)});
            go->GetTransform()->SetRotation(Math::Euler(0, yaw(random), 0));
            go->AddComponent<BoxCollider>()->SetSize({size(random), size(random), size(random)});
        }
        std::uniform_real_distribution<float> height(0.1f, 2.0f), pitch(-0.2f, 0.2f);
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({across(random), height(random), across(random)});
            float a = yaw(random) * Math::Deg2Rad;
            directions.push_back(glm::normalize(Vector3(std::sin(a), pitch(random), std::cos(a))));
        }
        engine.Frame(0.02f);  // one physics step: everything is in the Bullet world
        Physics::SyncTransforms();
    }
    btCollisionWorld& Bullet() { return PhysicsWorld::Get().Bullet(); }
};

World& TheWorld() {
    static World world;
    return world;
}

// Ray i as the raw Bullet passes cast it. The module normalises what it is given: do
// the same for bit-identical rays.
std::pair<btVector3, btVector3> BulletRay(const World& w, int i) {
    Vector3 end = w.origins[i] + Math::Normalized(w.directions[i]) * kRayLength;
    return {btVector3(w.origins[i].x, w.origins[i].y, w.origins[i].z), btVector3(end.x, end.y, end.z)};
}

// The passes over all rays, each returning its hit count.
long RawBulletClosestPass(World& w) {
    btCollisionWorld& bullet = w.Bullet();
    long hits = 0;
    for (int i = 0; i < kRays; ++i) {
        const auto [from, to] = BulletRay(w, i);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        if (callback.hasHit()) {
            ++hits;
            benchmark::DoNotOptimize(callback.m_hitPointWorld);
        }
    }
    return hits;
}

long ModuleClosestPass(World& w) {
    long hits = 0;
    for (int i = 0; i < kRays; ++i) {
        RaycastHit hit;
        if (Physics::Raycast(w.origins[i], w.directions[i], hit, kRayLength)) {
            ++hits;
            benchmark::DoNotOptimize(hit.point);
        }
    }
    return hits;
}

long RawBulletAllHitsPass(World& w) {
    btCollisionWorld& bullet = w.Bullet();
    long hits = 0;
    for (int i = 0; i < kRays; ++i) {
        const auto [from, to] = BulletRay(w, i);
        btCollisionWorld::AllHitsRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        hits += callback.m_collisionObjects.size();
    }
    return hits;
}

long ModuleAllHitsPass(World& w) {
    RaycastHit buffer[32];
    long hits = 0;
    for (int i = 0; i < kRays; ++i)
        hits += Physics::RaycastNonAlloc(Ray(w.origins[i], w.directions[i]), buffer, 32, kRayLength);
    benchmark::DoNotOptimize(buffer[0].point);
    return hits;
}

// Both passes in every iteration, in turns (the one that goes second finds the caches
// warmed by the first, so the order alternates): the machine is shared and its load
// drifts, and interleaved the two see the same load.
void Compare(benchmark::State& state, long (*raw)(World&), long (*module)(World&)) {
    World& w = TheWorld();
    double rawSeconds = 0, moduleSeconds = 0;
    long rawHits = 0, moduleHits = 0;
    auto timed = [&w](double& total, long (*pass)(World&), long& hits) {
        const auto start = std::chrono::steady_clock::now();
        hits = pass(w);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        return seconds;
    };
    bool rawFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        if (rawFirst) seconds += timed(rawSeconds, raw, rawHits);
        seconds += timed(moduleSeconds, module, moduleHits);
        if (!rawFirst) seconds += timed(rawSeconds, raw, rawHits);
        rawFirst = !rawFirst;
        state.SetIterationTime(seconds);
    }
    const double rays = static_cast<double>(kRays) * static_cast<double>(state.iterations());
    state.counters["raw_ns"] = rawSeconds * 1e9 / rays;
    state.counters["module_ns"] = moduleSeconds * 1e9 / rays;
    state.counters["ratio"] = moduleSeconds / rawSeconds;
    state.counters["raw_hits"] = static_cast<double>(rawHits);
    state.counters["module_hits"] = static_cast<double>(moduleHits);
}

void BM_Closest(benchmark::State& state) { Compare(state, RawBulletClosestPass, ModuleClosestPass); }
BENCHMARK(BM_Closest)->UseManualTime()->Iterations(4)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_AllHits(benchmark::State& state) { Compare(state, RawBulletAllHitsPass, ModuleAllHitsPass); }
BENCHMARK(BM_AllHits)->UseManualTime()->Iterations(4)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Prints the median repetition's figures at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            auto& row = _rows[run.run_name.function_name];
            for (const char* name : {"raw_ns", "module_ns", "ratio", "raw_hits", "module_hits"}) {
                const auto it = run.counters.find(name);
                if (it != run.counters.end()) row[name] = it->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Line("closest hit", "BM_Closest", 1.15);
        Line("all hits   ", "BM_AllHits", 0);
    }

private:
    void Line(const char* what, const std::string& name, double goal) {
        auto& row = _rows[name];
        if (row["ratio"] <= 0) return;
        std::printf("%s: module %.0f ns/ray, raw Bullet %.0f ns/ray, ratio %.3f", what, row["module_ns"],
                    row["raw_ns"], row["ratio"]);
        if (goal > 0) std::printf(" (goal <= %.2f)", goal);
        std::printf("; hits %.0f vs %.0f\n", row["module_hits"], row["raw_hits"]);
    }
    std::map<std::string, std::map<std::string, double>> _rows;
};

}  // namespace

int main(int argc, char** argv) {
    SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
