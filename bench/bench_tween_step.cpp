// 10,000 running tweens stepped once per frame, against a plain loop that applies the
// same easing to 10,000 floats with the same timing (elapsed, loop wrap, curve, lerp).
// The machine is shared and its load drifts, so the main benchmark steps the plain
// loop, a hand-tuned loop and the tween system in turn inside one loop and reports the
// tweens' time as ratios of the two loops' (goal: at most 2 against the plain loop; the
// hand-tuned loop, one fixed curve inlined, is there for context).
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

float EndOf(int i) { return 1.0f + i % 7; }
float DurationOf(int i) { return 2.0f + (i % 5) * 0.1f; }

// What a programmer without a tween library writes: the curve through the same
// function pointer the tweens use, the loop wrap by floor and division.
struct PlainLoop {
    struct Item {
        float start, end, elapsed, duration, value;
    };
    std::vector<Item> items;
    Easing::Function curve = Easing::Get(Ease::OutQuad);
    PlainLoop() {
        for (int i = 0; i < Count; ++i) items.push_back({0, EndOf(i), 0, DurationOf(i), 0});
    }
    void Step() {
        for (Item& p : items) {
            p.elapsed += Dt;
            float loops = std::floor(p.elapsed / p.duration);
            float t = (p.elapsed - loops * p.duration) / p.duration;
            float e = curve(t, Easing::DefaultOvershoot, Easing::DefaultPeriod);
            p.value = p.start * (1 - e) + p.end * e;
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
};

// Hand-tuned for one fixed curve: the inverse duration kept, the wrap by a
// subtraction, OutQuad inlined.
struct TightLoop {
    struct Item {
        float start, end, elapsed, duration, inverse, value;
    };
    std::vector<Item> items;
    TightLoop() {
        for (int i = 0; i < Count; ++i) items.push_back({0, EndOf(i), 0, DurationOf(i), 1 / DurationOf(i), 0});
    }
    void Step() {
        for (Item& p : items) {
            p.elapsed += Dt;
            if (p.elapsed >= p.duration) p.elapsed -= p.duration;
            float t = p.elapsed * p.inverse;
            float e = t * (2 - t);
            p.value = p.start + (p.end - p.start) * e;
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
};

// 10,000 looping float tweens through a getter and a setter, as Tweens::To makes them.
struct FloatTweens {
    std::vector<float> values = std::vector<float>(Count, 0.0f);
    TweenSystem* system = nullptr;
    FloatTweens() {
        for (int i = 0; i < Count; ++i) {
            float* v = &values[i];
            Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, EndOf(i), DurationOf(i))
                .SetEase(Ease::OutQuad)
                .SetLoops(-1);
        }
        system = &TweenSystem::Get();
        system->Step(Dt, Dt);  // first step: start values captured
    }
    void Step() {
        system->Step(Dt, Dt);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
};

template <class Fn>
double TimeNs(Fn&& fn) {
    auto begin = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
}

void BM_TweensAgainstLoopsInterleaved(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    PlainLoop plain;
    TightLoop tight;
    FloatTweens tweens;
    double plainNs = 0, tightNs = 0, tweenNs = 0;
    for (auto _ : state) {
        plainNs += TimeNs([&] { plain.Step(); });
        tightNs += TimeNs([&] { tight.Step(); });
        tweenNs += TimeNs([&] { tweens.Step(); });
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(tweens.system->ActiveCount());
    state.counters["plain_us"] = plainNs / frames / 1000;
    state.counters["tight_us"] = tightNs / frames / 1000;
    state.counters["tweens_us"] = tweenNs / frames / 1000;
    state.counters["ratio_vs_plain_loop"] = tweenNs / plainNs;
    state.counters["ratio_vs_tight_loop"] = tweenNs / tightNs;
}
BENCHMARK(BM_TweensAgainstLoopsInterleaved)->Unit(benchmark::kMicrosecond);

// The same tweens moving transforms, the common case in the game (for scale, not ratio).
void BM_TransformTweensStep(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < Count; ++i) {
        Transform* t = GameObject::Create("T")->GetTransform();
        Tweens::Move(t, Vector3(EndOf(i), 0, 0), 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& tweens = TweenSystem::Get();
    tweens.Step(Dt, Dt);
    for (auto _ : state) tweens.Step(Dt, Dt);
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_TransformTweensStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
