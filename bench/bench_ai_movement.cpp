// Guards walking at scale: 25, 100 and 200 guards with AIMovementController walking to random
// points on one navigation mesh, whole engine frames (the controllers' physics-step routines,
// the navigation step and the rest of the frame loop), against the bare NavCrowd update of the
// same agents given the same destinations, both stepped in the same loop.
//
//   build/release/bench/bench_ai_movement --benchmark_counters_tabular=true
//
// Read "ratio" (guard frames / bare crowd, goal at most 1.3 at every count) and, in the
// summary, the per-guard cost at 200 against the one at 25 (goal at most 1.2). Absolute times
// on shared machines are noise.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "CrowdScenario.h"
#include "engine/animation/Animator.h"
#include "engine/core/Core.h"
#include "engine/navigation/Navigation.h"
#include "game/ai/AIMovementController.h"
#include "game/framework/MoveAndAnimSpeedRatio.h"

namespace {

using namespace ef;
using Clock = std::chrono::steady_clock;

constexpr float Step = 1.0f / 60.0f;
constexpr int StepsPerLeg = 240;  // every 4 simulated seconds each guard gets a new destination
constexpr int Legs = 6;
constexpr float Half = 40.0f;     // the floor is 80 x 80 m: room for 200 guards without a crush

// An office floor: outer walls, a grid of desks.
NavMeshInput Floor() {
    NavMeshInput input;
    input.AddBoxGeometry({0.0f, -0.1f, 0.0f}, {Half, 0.1f, Half});
    for (float sign : {-1.0f, 1.0f}) {
        input.AddBoxGeometry({sign * Half, 0.6f, 0.0f}, {0.2f, 0.6f, Half});
        input.AddBoxGeometry({0.0f, 0.6f, sign * Half}, {Half, 0.6f, 0.2f});
    }
    for (float x = -32.0f; x <= 32.0f; x += 8.0f)
        for (float z = -32.0f; z <= 32.0f; z += 8.0f) input.AddBoxGeometry({x, 0.4f, z}, {0.9f, 0.4f, 0.45f});
    return input;
}

NavMesh& Level() {
    static std::unique_ptr<NavMesh> mesh = NavMesh::Bake(Floor()).Mesh;
    return *mesh;
}

NavCrowdSettings Capacity() {
    NavCrowdSettings settings;
    settings.MaxAgents = 256;
    return settings;
}

using Scenario = bench::CrowdScenario;

Scenario MakeScenario(int guards) { return bench::MakeCrowdScenario(Level(), guards, Legs, StepsPerLeg, Half - 2); }

// The guards: agent, animator, speed ratio and movement controller on one object each, as the
// guard prefabs have them, one physics step per frame.
class GuardScene {
public:
    explicit GuardScene(const Scenario& s) : _engine(Settings()), _scenario(s) {
        NavigationSystem::Get().SetCrowdSettings(Capacity());
        NavigationSystem::Get().SetNavMesh(NavMesh::Bake(Floor()).Mesh);
        for (const glm::vec3& start : s.Starts) _guards.push_back(MakeGuard(start));
    }
    void Update() {
        if (const auto* goals = _scenario.LegStartingAt(_step))
            for (std::size_t i = 0; i < _guards.size(); ++i) _guards[i]->MoveTo((*goals)[i], false);
        _engine.Frame(Step);
        ++_step;
    }
    int AgentsInCrowd() const { return NavigationSystem::Get().GetCrowd()->AgentCount(); }
    /// Guards whose body is more than a metre from where it started: the routines did move them.
    int GuardsAway() const {
        int away = 0;
        for (std::size_t i = 0; i < _guards.size(); ++i)
            away += glm::distance(_guards[i]->GetTransform()->GetPosition(), _scenario.Starts[i]) > 1.0f ? 1 : 0;
        return away;
    }

private:
    static EngineSettings Settings() {
        EngineSettings settings;
        settings.fixedDeltaTime = Step;
        return settings;
    }
    static game::AIMovementController* MakeGuard(glm::vec3 at) {
        Engine::Current().BeginWakeBatch();  // the controller's Awake sees its fields set
        GameObject* go = GameObject::Create("Guard");
        go->GetTransform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        auto* animator = go->AddComponent<Animator>();
        auto* ratio = go->AddComponent<game::MoveAndAnimSpeedRatio>();
        ReadContext ctx;
        ratio->GetType().FindField("_movementSpeedRatio")->read(*ratio, 2.5f, ctx);
        auto* legs = go->AddComponent<game::AIMovementController>();
        legs->_navAgent = agent;
        legs->_animator = animator;
        legs->_speedRatio = ratio;
        legs->_aimSpeed = 240;
        Engine::Current().EndWakeBatch({go});
        return legs;
    }
    Engine _engine;  // first: the objects below live in it
    const Scenario& _scenario;
    std::vector<game::AIMovementController*> _guards;
    int _step = 0;
};

// Fastest repetition per guard count: microseconds per guard per frame on each side.
struct Best {
    double guards = 0;
    double crowd = 0;
};
std::map<int, Best> g_best;

void BM_GuardMovementOverhead(benchmark::State& state) {
    const int guards = static_cast<int>(state.range(0));
    const Scenario scenario = MakeScenario(guards);
    GuardScene scene(scenario);
    bench::WrappedCrowd bare(scenario, Level(), Capacity());
    scene.Update();  // the guards wake and join the crowd
    bare.Update(Step);
    if (scene.AgentsInCrowd() != guards) {
        state.SkipWithError("the guards did not join the crowd");
        return;
    }
    double bareSeconds = 0.0, guardSeconds = 0.0;
    bool guardsFirst = false;
    const auto timed = [](auto&& step) {
        const auto t0 = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        // The order swaps every frame so neither side always runs on the other's warm caches.
        double guardStep = 0.0;
        if (guardsFirst) {
            guardStep = timed([&] { scene.Update(); });
            bareSeconds += timed([&] { bare.Update(Step); });
        } else {
            bareSeconds += timed([&] { bare.Update(Step); });
            guardStep = timed([&] { scene.Update(); });
        }
        guardsFirst = !guardsFirst;
        guardSeconds += guardStep;
        state.SetIterationTime(guardStep);
    }
    if (scene.GuardsAway() < guards / 2) {
        state.SkipWithError("the guards did not walk");
        return;
    }
    const double perGuard = static_cast<double>(state.iterations()) * guards;
    state.counters["crowd_us_per_guard"] = 1e6 * bareSeconds / perGuard;
    state.counters["guards_us_per_guard"] = 1e6 * guardSeconds / perGuard;
    state.counters["ratio"] = guardSeconds / bareSeconds;
    Best& best = g_best[guards];
    const double guardsUs = 1e6 * guardSeconds / perGuard;
    if (best.guards == 0 || guardsUs < best.guards) best = {guardsUs, 1e6 * bareSeconds / perGuard};
}
BENCHMARK(BM_GuardMovementOverhead)
    ->Arg(25)->Arg(100)->Arg(200)
    ->Iterations(1440)  // six legs: every guard walks six routes in each run
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The summary, from each count's fastest repetition: the per-guard frame cost against the one
// at 25, and the same for the bare crowd, whose avoidance work per agent grows with the number
// of neighbours (guards are denser at 200 on the same floor).
class ScalingReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto at25 = g_best.find(25);
        if (at25 == g_best.end()) return;
        std::printf("\nPer-guard cost per frame, fastest repetition (goals: ratio at most 1.3; guards at 200 at most 1.2 x at 25)\n");
        for (const auto& [n, best] : g_best)
            std::printf("  %3d guards: guards %.3f us (%.2f x at 25), bare crowd %.3f us (%.2f x at 25), ratio %.3f\n", n,
                        best.guards, best.guards / at25->second.guards, best.crowd, best.crowd / at25->second.crowd,
                        best.guards / best.crowd);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ScalingReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
