// Routines: resuming 10,000 routines that each wait for the next frame, against calling
// 10,000 std::function callbacks doing the same work (the plain way to run per-frame
// code without a routine). Goal: a frame of routines at most 3× the callbacks.
//
// Each routine belongs to its own component, as in a scene where many objects run one
// routine each; no component has an Update, so the frame's other work is near nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Core.h"

namespace bench {

class Waiter : public ef::Behaviour {
    EF_COMPONENT(Waiter, ef::Behaviour)
public:
    int ticks = 0;
    ef::Routine TickEveryFrame() {
        for (;;) {
            co_await ef::NextFrame();
            ++ticks;
        }
    }
};
EF_REGISTER_COMPONENT(Waiter)

constexpr int kRoutines = 10000;
constexpr float kFrame = 1e-4f;  // no physics steps

// One scene for both: the same components, each running its routine, and one callback
// per component doing the routine's work. The callbacks run without frames (so the
// routines stay put); the routines run with frames.
struct Scene {
    ef::Engine engine;
    std::vector<Waiter*> waiters;
    std::vector<std::function<void()>> callbacks;
    Scene() {
        for (int i = 0; i < kRoutines; ++i) {
            auto* w = ef::GameObject::Create("Waiter")->AddComponent<Waiter>();
            w->StartCoroutine(w->TickEveryFrame());
            waiters.push_back(w);
            callbacks.emplace_back([w] { ++w->ticks; });
        }
        engine.Frame(kFrame);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_StdFunctions(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        for (auto& f : scene.callbacks) f();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdFunctions)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_RoutineFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    int before = scene.waiters.back()->ticks;
    for (auto _ : state) {
        scene.engine.Frame(kFrame);
        benchmark::ClobberMemory();
    }
    if (scene.waiters.back()->ticks == before) state.SkipWithError("routines did not run");
}
BENCHMARK(BM_RoutineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the ratio of the fastest repetitions measured in this run.
class SummaryReporter : public FastestRunsReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        double plain = Fastest("BM_StdFunctions"), routines = Fastest("BM_RoutineFrame");
        if (plain <= 0 || routines <= 0) return;
        std::printf("\n%d routines resumed per frame: %.1f us, %d std::function calls %.1f us: ratio %.2f (goal <= 3)\n",
                    kRoutines, routines / 1e3, kRoutines, plain / 1e3, routines / plain);
    }

};

}  // namespace bench

int main(int argc, char** argv) {
    bench::SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
