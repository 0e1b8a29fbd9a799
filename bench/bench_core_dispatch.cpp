// Per-frame dispatch: what a frame of the engine costs for 10,000 components with an
// Update, against the plain loop of virtual calls over the same objects (the least any
// component engine can do). Goal: the engine's frame at most 1.3× the plain loop.
//
// The Update body is trivial on purpose: what is measured is the dispatch around it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Core.h"

namespace bench {

class Spinner : public ef::Behaviour {
    EF_COMPONENT(Spinner, ef::Behaviour)
public:
    void Update() override { _angle += _speed; }
    float _angle = 0;
    float _speed = 1;
};
EF_REGISTER_COMPONENT(Spinner)

constexpr int kComponents = 10000;
// Short enough that no physics step runs: only the Update dispatch is compared.
constexpr float kFrame = 1e-4f;

struct Scene {
    ef::Engine engine;
    std::vector<ef::Component*> components;
    Scene() {
        ef::Log::SetEcho(false);
        for (int i = 0; i < kComponents; ++i)
            components.push_back(ef::GameObject::Create("Spinner")->AddComponent<Spinner>());
        engine.Frame(kFrame);  // Start runs here, outside the measured frames
    }
    float Sum() const {
        float s = 0;
        for (auto* c : components) s += static_cast<Spinner*>(c)->_angle;
        return s;
    }
};

// One scene for both, so that both walk the very same objects in the same memory.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        for (ef::Component* c : scene.components) c->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.Sum());
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_EngineFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.engine.Frame(kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.Sum());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the ratio of the fastest repetitions measured in this run.
class SummaryReporter : public FastestRunsReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        double plain = Fastest("BM_PlainVirtualLoop"), frame = Fastest("BM_EngineFrame");
        if (plain <= 0 || frame <= 0) return;
        std::printf("\nUpdate of %d components: engine frame %.1f us, plain virtual loop %.1f us: ratio %.2f (goal <= 1.3)\n",
                    kComponents, frame / 1e3, plain / 1e3, frame / plain);
    }

};

}  // namespace bench

int main(int argc, char** argv) {
    bench::SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
