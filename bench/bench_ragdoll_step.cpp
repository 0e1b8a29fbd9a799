// One physics step of a room where 20 guards have just gone limp: the shipped guard
// prefab's ragdolls (bones as free bodies held by their character joints) falling and
// settling on the floor, against the same room stepped with every bone frozen, as the
// bones of living guards are (kinematic triggers following the animation).
//   ragdolls: RagdollController::ActivateRagdoll on every guard, then PhysicsStep
//   frozen:   the same guards left as loaded, then PhysicsStep
// Each iteration builds both rooms afresh (not timed) and times one fall of 75 steps
// (1.5 s of game time) in each, so every step is the one a frame meets after the guards
// fell, not a warm repeat; the order of the two alternates between iterations, as the
// second finds the caches warmed by the first. The summary prints the cost per step of
// both and their ratio, from each side's fastest repetition.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Core.h"
#include "engine/core/Paths.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/SceneLoader.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/RagdollController.h"
#include "game/ai/RagdolledBone.h"
#include "game/framework/TrashCollector.h"

namespace {

using namespace ef;

constexpr int Guards = 20;
constexpr int Steps = 75;
constexpr float Step = 0.02f;
constexpr const char* GuardPrefab = "prefabs/guards/SecurityGuard.json";

/// A 40 × 40 m floor with 20 guards of the shipped prefab standing 2.5 m apart.
class GuardRoom {
public:
    explicit GuardRoom(bool limp) : _engine(EngineSettings{Step, 1, 1}) {
        GameObject::Create("Trash Collector")->AddComponent<game::TrashCollector>();
        GameObject* floor = GameObject::Create("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        for (int i = 0; i < Guards; ++i) {
            GameObject* guard = SceneLoader::InstantiatePrefab(GuardPrefab);
            if (!guard) continue;
            guard->GetTransform()->SetPosition({(i % 5 - 2) * 2.5f, 0, (i / 5 - 2) * 2.5f});
            guard->GetTransform()->SetRotation(Math::Euler({0, i * 37.0f, 0}));
            if (limp) guard->GetComponent<game::RagdollController>()->ActivateRagdoll();
            for (auto* bone : guard->GetComponentsInChildren<game::RagdolledBone>()) bones += bone->Rigidbody() != nullptr;
        }
        _world = &PhysicsWorld::Get();
        _world->PhysicsStep(Step);  // the bodies enter the world: not part of a fall
    }
    void StepOnce() { _world->PhysicsStep(Step); }
    /// The mean height of the hips, to tell a fallen room from a standing one.
    float HipsHeight() const {
        float sum = 0;
        int n = 0;
        for (auto* guard : _engine.FindObjectsOfType<game::PatrolingEnemy>()) {
            sum += guard->Postion().y;
            ++n;
        }
        return n ? sum / n : 0;
    }

    int bones = 0;

private:
    Engine _engine;
    PhysicsWorld* _world = nullptr;
};

/// Seconds for one fall of `Steps` steps in a fresh room; the room's hips height after.
double TimeFall(bool limp, float* hips) {
    GuardRoom room(limp);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Steps; ++i) room.StepOnce();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *hips = room.HipsHeight();
    return seconds;
}

void BM_RagdollStep(benchmark::State& state) {
    double limpSeconds = 0, frozenSeconds = 0;
    float limpHips = 0, frozenHips = 0;
    bool limpFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        if (limpFirst) seconds += TimeFall(true, &limpHips);
        const double frozen = TimeFall(false, &frozenHips);
        if (!limpFirst) seconds += TimeFall(true, &limpHips);
        limpSeconds += seconds;
        frozenSeconds += frozen;
        limpFirst = !limpFirst;
        state.SetIterationTime(seconds + frozen);
    }
    const double steps = static_cast<double>(state.iterations()) * Steps;
    state.counters["ragdoll_us"] = limpSeconds * 1e6 / steps;
    state.counters["frozen_us"] = frozenSeconds * 1e6 / steps;
    state.counters["ratio"] = limpSeconds / frozenSeconds;
    // The limp guards lie on the floor after the fall, the frozen ones still stand.
    state.counters["hips_limp_m"] = limpHips;
    state.counters["hips_frozen_m"] = frozenHips;
}

// Keeps each side's fastest repetition and prints them with their ratio at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Keep(_ragdoll, run, "ragdoll_us");
            Keep(_frozen, run, "frozen_us");
            if (auto it = run.counters.find("hips_limp_m"); it != run.counters.end()) _hipsLimp = it->second.value;
            if (auto it = run.counters.find("hips_frozen_m"); it != run.counters.end()) _hipsFrozen = it->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nPhysics step with %d guards of the shipped prefab (%d steps of a fall, fastest repetition)\n",
                    Guards, Steps);
        std::printf("%-26s %10.1f us per step  (hips at %.2f m after the fall)\n", "ragdolls settling", _ragdoll,
                    _hipsLimp);
        std::printf("%-26s %10.1f us per step  (hips at %.2f m)\n", "bodies frozen (baseline)", _frozen, _hipsFrozen);
        std::printf("ratio ragdolls / frozen: %.2f\n", _frozen > 0 ? _ragdoll / _frozen : 0.0);
    }

private:
    static void Keep(double& best, const Run& run, const char* name) {
        auto it = run.counters.find(name);
        if (it != run.counters.end() && (best == 0 || it->second.value < best)) best = it->second.value;
    }
    double _ragdoll = 0, _frozen = 0, _hipsLimp = 0, _hipsFrozen = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Paths::SetAssetRoot(std::string(EIGHTFOLD_SOURCE_DIR) + "/assets");
    Log::SetEcho(false);
    benchmark::RegisterBenchmark("BM_RagdollStep", BM_RagdollStep)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6)
        ->Repetitions(5);
    SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
