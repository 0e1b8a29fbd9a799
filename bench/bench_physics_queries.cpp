// Ray casts through the physics module against raw Bullet on the very same world: 300
// static boxes made through the engine (BoxColliders), 100,000 rays of 30 m with
// seeded random origins and directions, the same rays for both.
//   closest hit: Physics::Raycast vs btCollisionWorld::rayTest + ClosestRayResultCallback
//                (goal: the module at most 1.15× raw Bullet)
//   all hits:    Physics::RaycastNonAlloc into a caller buffer vs rayTest +
//                AllHitsRayResultCallback (which allocates its arrays per ray)
// The module's extra work per ray is the main-thread check, the "did anything move"
// check, the layer-mask and trigger filter and turning Bullet's result into a RaycastHit.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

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

void BM_RawBulletClosest(benchmark::State& state) {
    World& w = TheWorld();
    btCollisionWorld& bullet = w.Bullet();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            btVector3 from(w.origins[i].x, w.origins[i].y, w.origins[i].z);
            // The module normalises what it is given: do the same for bit-identical rays.
            Vector3 end = w.origins[i] + Math::Normalized(w.directions[i]) * kRayLength;
            btVector3 to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            bullet.rayTest(from, to, callback);
            if (callback.hasHit()) {
                ++hits;
                benchmark::DoNotOptimize(callback.m_hitPointWorld);
            }
        }
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RawBulletClosest)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ModuleRaycast(benchmark::State& state) {
    World& w = TheWorld();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            if (Physics::Raycast(w.origins[i], w.directions[i], hit, kRayLength)) {
                ++hits;
                benchmark::DoNotOptimize(hit.point);
            }
        }
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_ModuleRaycast)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RawBulletAllHits(benchmark::State& state) {
    World& w = TheWorld();
    btCollisionWorld& bullet = w.Bullet();
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            btVector3 from(w.origins[i].x, w.origins[i].y, w.origins[i].z);
            // The module normalises what it is given: do the same for bit-identical rays.
            Vector3 end = w.origins[i] + Math::Normalized(w.directions[i]) * kRayLength;
            btVector3 to(end.x, end.y, end.z);
            btCollisionWorld::AllHitsRayResultCallback callback(from, to);
            bullet.rayTest(from, to, callback);
            hits += callback.m_collisionObjects.size();
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RawBulletAllHits)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ModuleRaycastNonAlloc(benchmark::State& state) {
    World& w = TheWorld();
    RaycastHit buffer[32];
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i)
            hits += Physics::RaycastNonAlloc(Ray(w.origins[i], w.directions[i]), buffer, 32, kRayLength);
        benchmark::DoNotOptimize(buffer[0].point);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_ModuleRaycastNonAlloc)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps the fastest repetition of each (the least disturbed by the rest of the
// machine) and prints the ratios at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            double ns = run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e9;
            std::string name = run.run_name.function_name;
            if (!_ns.count(name) || ns < _ns[name]) _ns[name] = ns;
            auto hits = run.counters.find("hits");
            if (hits != run.counters.end()) _hits[name] = hits->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Line("closest hit", "BM_ModuleRaycast", "BM_RawBulletClosest", 1.15);
        Line("all hits   ", "BM_ModuleRaycastNonAlloc", "BM_RawBulletAllHits", 0);
    }

private:
    void Line(const char* what, const std::string& ours, const std::string& raw, double goal) {
        if (_ns[ours] <= 0 || _ns[raw] <= 0) return;
        std::printf("%s: module %.0f ns/ray, raw Bullet %.0f ns/ray, ratio %.3f", what, _ns[ours] / kRays,
                    _ns[raw] / kRays, _ns[ours] / _ns[raw]);
        if (goal > 0) std::printf(" (goal <= %.2f)", goal);
        std::printf("; hits %.0f vs %.0f\n", _hits[ours], _hits[raw]);
    }
    std::map<std::string, double> _ns, _hits;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
