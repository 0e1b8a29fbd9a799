// 10,000 running tweens stepped once per frame, against a plain loop that applies the
// same easing to 10,000 floats with the same timing (elapsed, loop wrap, curve, lerp).
// The tween benchmark reports its time as a ratio of the plain loop's (goal: <= 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweening.h"

using namespace ef;

namespace {

constexpr int Count = 10000;
constexpr float Dt = 1.0f / 60;
double g_plainNsPerFrame = 0;

struct Plain {
    float start, end, elapsed, duration, value;
};

void BM_PlainEasingLoop(benchmark::State& state) {
    std::vector<Plain> items(Count);
    for (int i = 0; i < Count; ++i) items[i] = {0, 1.0f + i % 7, 0, 2.0f + (i % 5) * 0.1f, 0};
    Easing::Function curve = Easing::Get(Ease::OutQuad);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (Plain& p : items) {
            p.elapsed += Dt;
            float loops = std::floor(p.elapsed / p.duration);
            float t = (p.elapsed - loops * p.duration) / p.duration;
            float e = curve(t, Easing::DefaultOvershoot, Easing::DefaultPeriod);
            p.value = p.start * (1 - e) + p.end * e;
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    g_plainNsPerFrame = ns / static_cast<double>(state.iterations());
    state.counters["items"] = Count;
}
BENCHMARK(BM_PlainEasingLoop)->Unit(benchmark::kMicrosecond);

void BM_TweenSystemStep(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    std::vector<float> values(Count, 0.0f);
    for (int i = 0; i < Count; ++i) {
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i % 7, 2.0f + (i % 5) * 0.1f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1);
    }
    TweenSystem& tweens = TweenSystem::Get();
    tweens.Step(Dt, Dt);  // first step: start values captured
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tweens.Step(Dt, Dt);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["tweens"] = tweens.ActiveCount();
    if (g_plainNsPerFrame > 0) state.counters["ratio_vs_plain_loop"] = perFrame / g_plainNsPerFrame;
}
BENCHMARK(BM_TweenSystemStep)->Unit(benchmark::kMicrosecond);

// The same tweens moving transforms, the common case in the game (for scale, not ratio).
void BM_TransformTweensStep(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < Count; ++i) {
        Transform* t = GameObject::Create("T")->GetTransform();
        Tweens::Move(t, Vector3(1.0f + i % 7, 0, 0), 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& tweens = TweenSystem::Get();
    tweens.Step(Dt, Dt);
    for (auto _ : state) tweens.Step(Dt, Dt);
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_TransformTweensStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
