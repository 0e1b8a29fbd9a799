// Crowd update cost per agent, NavCrowd against the bare dtCrowd it wraps on the same level and
// the same moves; the NavMeshAgent components (NavigationSystem step with node moves, and whole
// engine frames) against the bare NavCrowd they drive; and the bake time of a small level
// against loading its baked file.
//
//   build/release/bench/bench_navigation_crowd --benchmark_counters_tabular=true
//
// Read the "ratio" of BM_NavCrowdOverhead, BM_AgentComponentOverhead and BM_AgentFrameOverhead
// (measured time / baseline time, both stepped interleaved in the same loop) and the "speedup"
// of BM_BakeVsCacheLoad; absolute times on shared machines are noise.

#include "engine/core/Core.h"
#include "CrowdScenario.h"
#include "engine/navigation/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace ef;
using Clock = std::chrono::steady_clock;

constexpr float Step = 1.0f / 60.0f;
constexpr int StepsPerLeg = 180; // every 3 simulated seconds each agent gets a new destination
constexpr int Legs = 8;

using bench::Lcg;

// 40 x 40 m: a floor of 1 m quads, outer walls, four rooms joined by doorways, crates as
// geometry and a few obstacle boxes. About 4,000 triangles.
NavMeshInput SmallLevel()
{
    NavMeshInput input;
    constexpr int Quads = 40;
    for (int z = 0; z <= Quads; ++z) {
        for (int x = 0; x <= Quads; ++x) {
            input.Vertices.push_back({static_cast<float>(x - 20), 0.0f, static_cast<float>(z - 20)});
        }
    }
    for (int z = 0; z < Quads; ++z) {
        for (int x = 0; x < Quads; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(z * (Quads + 1) + x);
            const std::uint32_t b = a + Quads + 1;
            input.Indices.insert(input.Indices.end(), {a, b, b + 1, a, b + 1, a + 1}); // clockwise from above
        }
    }
    auto wallX = [&](float z, float x0, float x1) {
        input.AddBoxGeometry({0.5f * (x0 + x1), 1.25f, z}, {0.5f * (x1 - x0), 1.25f, 0.2f});
    };
    auto wallZ = [&](float x, float z0, float z1) {
        input.AddBoxGeometry({x, 1.25f, 0.5f * (z0 + z1)}, {0.2f, 1.25f, 0.5f * (z1 - z0)});
    };
    wallX(-20.0f, -20.0f, 20.0f);
    wallX(20.0f, -20.0f, 20.0f);
    wallZ(-20.0f, -20.0f, 20.0f);
    wallZ(20.0f, -20.0f, 20.0f);
    for (float sign : {-1.0f, 1.0f}) {
        wallX(0.0f, sign * 2.0f, sign * 20.0f);
        wallZ(0.0f, sign * 2.0f, sign * 20.0f);
    }
    Lcg random(7);
    for (int i = 0; i < 40; ++i) {
        const float x = random.Next(-17.0f, 17.0f), z = random.Next(-17.0f, 17.0f);
        if (std::abs(x) < 4.0f || std::abs(z) < 4.0f) {
            continue; // keep the doorways free
        }
        const glm::quat yaw = glm::angleAxis(random.Next(0.0f, 3.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        if (i % 4 == 0) {
            input.AddObstacleBox({x, 0.4f, z}, {0.6f, 0.4f, 0.4f}, yaw);
        } else {
            input.AddBoxGeometry({x, 0.5f, z}, {0.5f, 0.5f, 0.5f}, yaw);
        }
    }
    return input;
}

NavMesh& Level()
{
    static std::unique_ptr<NavMesh> mesh = NavMesh::Bake(SmallLevel()).Mesh;
    return *mesh;
}

using bench::WrappedCrowd;
using Scenario = bench::CrowdScenario;

// Starting points and destinations on the mesh, the same for every run.
Scenario MakeScenario(int agents) { return bench::MakeCrowdScenario(Level(), agents, Legs, StepsPerLeg, 18.0f); }

// A dtCrowd set up exactly as the wrapper's (avoidance presets and agent parameters copied from
// it), given the same moves the way a caller of Detour would.
class BareCrowd {
public:
    BareCrowd(const Scenario& s, WrappedCrowd& reference) : _scenario(s)
    {
        const NavCrowdSettings defaults;
        _crowd = dtAllocCrowd();
        _crowd->init(defaults.MaxAgents, defaults.MaxAgentRadius, Level().DetourNavMesh());
        for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) {
            _crowd->setObstacleAvoidanceParams(i, reference.Crowd().DetourCrowd()->getObstacleAvoidanceParams(i));
        }
        _query = dtAllocNavMeshQuery();
        _query->init(Level().DetourNavMesh(), 1024);
        _extents = defaults.SearchExtents;
        for (std::size_t i = 0; i < s.Starts.size(); ++i) {
            const dtCrowdAgentParams params = reference.Crowd().DetourCrowd()->getAgent(
                static_cast<int>(reference.Agents()[i].Index))->params;
            _agents.push_back(_crowd->addAgent(&s.Starts[i].x, &params));
        }
    }
    ~BareCrowd()
    {
        dtFreeCrowd(_crowd);
        dtFreeNavMeshQuery(_query);
    }
    void Update()
    {
        if (const auto* goals = _scenario.LegStartingAt(_step)) {
            for (std::size_t i = 0; i < _agents.size(); ++i) {
                dtPolyRef ref = 0;
                float onMesh[3];
                _query->findNearestPoly(&(*goals)[i].x, &_extents.x, _crowd->getFilter(0), &ref, onMesh);
                _crowd->requestMoveTarget(_agents[i], ref, onMesh);
            }
        }
        _crowd->update(Step, nullptr);
        ++_step;
    }

private:
    const Scenario& _scenario;
    dtCrowd* _crowd = nullptr;
    dtNavMeshQuery* _query = nullptr;
    glm::vec3 _extents;
    std::vector<int> _agents;
    int _step = 0;
};

benchmark::Counter PerAgentUpdate(int agents)
{
    return benchmark::Counter(static_cast<double>(agents),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DetourCrowdUpdate(benchmark::State& state)
{
    const int agents = static_cast<int>(state.range(0));
    const Scenario scenario = MakeScenario(agents);
    WrappedCrowd reference(scenario, Level());
    BareCrowd crowd(scenario, reference);
    for (auto _ : state) {
        crowd.Update();
    }
    state.counters["per_agent"] = PerAgentUpdate(agents);
}
BENCHMARK(BM_DetourCrowdUpdate)->Arg(8)->Arg(24)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_NavCrowdUpdate(benchmark::State& state)
{
    const int agents = static_cast<int>(state.range(0));
    const Scenario scenario = MakeScenario(agents);
    WrappedCrowd crowd(scenario, Level());
    for (auto _ : state) {
        crowd.Update(Step);
    }
    state.counters["per_agent"] = PerAgentUpdate(agents);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(8)->Arg(24)->Arg(64)->Unit(benchmark::kMicrosecond);

// Both crowds step in the same loop, so machine noise hits them alike; the reported time is the
// wrapper's.
void BM_NavCrowdOverhead(benchmark::State& state)
{
    const int agents = static_cast<int>(state.range(0));
    const Scenario scenario = MakeScenario(agents);
    WrappedCrowd wrapped(scenario, Level());
    WrappedCrowd reference(scenario, Level());
    BareCrowd bare(scenario, reference);
    double bareSeconds = 0.0, wrappedSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare.Update();
        const auto t1 = Clock::now();
        wrapped.Update(Step);
        const auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double wrappedStep = std::chrono::duration<double>(t2 - t1).count();
        wrappedSeconds += wrappedStep;
        state.SetIterationTime(wrappedStep);
    }
    const double perAgent = static_cast<double>(state.iterations()) * agents;
    state.counters["bare_us_per_agent"] = 1e6 * bareSeconds / perAgent;
    state.counters["wrapped_us_per_agent"] = 1e6 * wrappedSeconds / perAgent;
    state.counters["ratio"] = wrappedSeconds / bareSeconds;
}
BENCHMARK(BM_NavCrowdOverhead)->Arg(8)->Arg(24)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The components as a level uses them: agents on scene objects, destinations set through the
// agents, the NavigationSystem stepping them and moving their nodes. The system gets its own bake
// of the same level (it owns its mesh).
class AgentScene {
public:
    explicit AgentScene(const Scenario& s) : _scenario(s)
    {
        NavigationSystem::Get().SetNavMesh(NavMesh::Bake(SmallLevel()).Mesh);
        for (const glm::vec3& start : s.Starts) {
            GameObject* go = GameObject::Create("Agent");
            go->GetTransform()->SetPosition(start);
            _agents.push_back(go->AddComponent<NavMeshAgent>());
        }
    }
    /// One step; `wholeFrame` runs an engine frame around it, otherwise only the system's step.
    void Update(bool wholeFrame)
    {
        if (const auto* goals = _scenario.LegStartingAt(_step)) {
            for (std::size_t i = 0; i < _agents.size(); ++i) {
                _agents[i]->SetDestination((*goals)[i]);
            }
        }
        if (wholeFrame) {
            _engine.Frame(Step);
        } else {
            NavigationSystem::Get().Step(Step);
        }
        ++_step;
    }

private:
    Engine _engine; // first: the objects below live in it
    const Scenario& _scenario;
    std::vector<NavMeshAgent*> _agents;
    int _step = 0;
};

void AgentOverhead(benchmark::State& state, bool wholeFrame)
{
    const int agents = static_cast<int>(state.range(0));
    const Scenario scenario = MakeScenario(agents);
    AgentScene scene(scenario);
    WrappedCrowd bare(scenario, Level());
    if (NavigationSystem::Get().GetCrowd()->AgentCount() != agents) {
        state.SkipWithError("the agents did not join the crowd");
        return;
    }
    double bareSeconds = 0.0, agentSeconds = 0.0;
    bool agentsFirst = false;
    for (auto _ : state) {
        // The order swaps every step so neither side always runs on the other's warm caches.
        const auto timed = [](auto&& step) {
            const auto t0 = Clock::now();
            step();
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        double agentStep = 0.0;
        if (agentsFirst) {
            agentStep = timed([&] { scene.Update(wholeFrame); });
            bareSeconds += timed([&] { bare.Update(Step); });
        } else {
            bareSeconds += timed([&] { bare.Update(Step); });
            agentStep = timed([&] { scene.Update(wholeFrame); });
        }
        agentsFirst = !agentsFirst;
        agentSeconds += agentStep;
        state.SetIterationTime(agentStep);
    }
    const double perAgent = static_cast<double>(state.iterations()) * agents;
    state.counters["crowd_us_per_agent"] = 1e6 * bareSeconds / perAgent;
    state.counters["agents_us_per_agent"] = 1e6 * agentSeconds / perAgent;
    state.counters["ratio"] = agentSeconds / bareSeconds;
}

// Baseline: NavCrowd::Update with SetDestination; measured: the NavigationSystem's step over the
// same agents as NavMeshAgent components, node moves included.
void BM_AgentComponentOverhead(benchmark::State& state) { AgentOverhead(state, false); }
BENCHMARK(BM_AgentComponentOverhead)->Arg(8)->Arg(24)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with a whole engine frame around the step (the frame loop's own cost included).
void BM_AgentFrameOverhead(benchmark::State& state) { AgentOverhead(state, true); }
BENCHMARK(BM_AgentFrameOverhead)->Arg(8)->Arg(24)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BakeSmallLevel(benchmark::State& state)
{
    const NavMeshInput input = SmallLevel();
    for (auto _ : state) {
        NavMeshBakeResult result = NavMesh::Bake(input);
        benchmark::DoNotOptimize(result.Mesh.get());
    }
    state.counters["triangles"] = static_cast<double>(input.TriangleCount() + 12 * input.Boxes.size());
}
BENCHMARK(BM_BakeSmallLevel)->Unit(benchmark::kMillisecond);

// Baseline: baking; measured: loading the same level from its baked file.
void BM_BakeVsCacheLoad(benchmark::State& state)
{
    const NavMeshInput input = SmallLevel();
    const NavMeshBuildSettings settings;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "eightfold_bench_level.navcache";
    std::filesystem::remove(file);
    NavMesh::LoadOrBake(input, settings, file); // writes the file
    double bakeSeconds = 0.0, loadSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        NavMeshBakeResult baked = NavMesh::Bake(input, settings);
        const auto t1 = Clock::now();
        NavMeshBakeResult loaded = NavMesh::LoadOrBake(input, settings, file);
        const auto t2 = Clock::now();
        if (!loaded.FromCache) {
            state.SkipWithError("the baked file was not used");
            break;
        }
        benchmark::DoNotOptimize(baked.Mesh.get());
        bakeSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double load = std::chrono::duration<double>(t2 - t1).count();
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bake_ms"] = 1e3 * bakeSeconds / n;
    state.counters["load_ms"] = 1e3 * loadSeconds / n;
    state.counters["speedup"] = bakeSeconds / loadSeconds;
    std::filesystem::remove(file);
}
BENCHMARK(BM_BakeVsCacheLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
