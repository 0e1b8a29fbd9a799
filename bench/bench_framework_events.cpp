// Events: what a component pays for talking through an event instead of calling.
//
// 1. Raising an event with 4 subscribers (member functions of 4 objects) against the
//    same 4 calls made directly. The handlers are out of line in both, as handlers of
//    other components are. Goal: the event costs at most 2× the direct calls. Measured
//    for both ways of naming a member: {this, &Type::Method} (the member pointer is a
//    run-time value, so the call goes through it) and Callback::Bind<&Type::Method>
//    (fixed at compile time). The Interleaved rows take the same ratio with both sides
//    alternating in one loop, which is the figure to trust on a busy machine.
// 2. Subscribing 1,000 handlers and unsubscribing them all, in subscription order (how
//    a scene's subscribers go when it unloads) and in reverse. Baseline: a list copied
//    whole on every change (the plain copy-on-write form, as the engine's log keeps its
//    listeners); ours changes the list in place whenever no invocation holds it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Handlers.h"
#include "bench/BenchMain.h"

namespace {

using game::Callback;
using game::IntHandler;

struct Listener {
    long sum = 0;
    __attribute__((noinline)) void OnValue(int v) {
        sum += v;
        benchmark::ClobberMemory();
    }
};

void BM_DirectCalls4(benchmark::State& state) {
    Listener l[4];
    int v = 0;
    for (auto _ : state) {
        ++v;
        l[0].OnValue(v);
        l[1].OnValue(v);
        l[2].OnValue(v);
        l[3].OnValue(v);
    }
    benchmark::DoNotOptimize(l[0].sum + l[1].sum + l[2].sum + l[3].sum);
}

void RaiseWith4(benchmark::State& state, bool bound) {
    Listener l[4];
    IntHandler event;
    for (auto& listener : l)
        event.Subscribe(bound ? Callback<int>::Bind<&Listener::OnValue>(&listener)
                              : Callback<int>(&listener, &Listener::OnValue));
    int v = 0;
    for (auto _ : state) {
        ++v;
        event.Invoke(v);
    }
    benchmark::DoNotOptimize(l[0].sum + l[1].sum + l[2].sum + l[3].sum);
}

void BM_EventRaise4(benchmark::State& state) { RaiseWith4(state, false); }
void BM_EventRaise4_Bind(benchmark::State& state) { RaiseWith4(state, true); }

// The same comparison with both sides in one loop: blocks of direct calls and blocks of
// raises alternate, so that both meet the same load on a shared machine (separate
// benchmarks run seconds apart, and the ratio then swings with the neighbours' builds).
// A block is long enough (kBlock × ~10 ns) for the clock reads to vanish in it.
void InterleavedRatio(benchmark::State& state, bool bound) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 2000;
    Listener direct[4], raised[4];
    IntHandler event;
    for (auto& listener : raised)
        event.Subscribe(bound ? Callback<int>::Bind<&Listener::OnValue>(&listener)
                              : Callback<int>(&listener, &Listener::OnValue));
    Clock::duration directTime{}, eventTime{};
    int v = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            ++v;
            direct[0].OnValue(v);
            direct[1].OnValue(v);
            direct[2].OnValue(v);
            direct[3].OnValue(v);
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) event.Invoke(++v);
        auto t2 = Clock::now();
        directTime += t1 - t0;
        eventTime += t2 - t1;
    }
    const double raises = static_cast<double>(state.iterations()) * kBlock;
    state.counters["direct_ns"] = std::chrono::duration<double, std::nano>(directTime).count() / raises;
    state.counters["event_ns"] = std::chrono::duration<double, std::nano>(eventTime).count() / raises;
    state.counters["ratio"] = std::chrono::duration<double>(eventTime) / std::chrono::duration<double>(directTime);
    benchmark::DoNotOptimize(direct[0].sum + raised[0].sum);
}

void BM_Interleaved4(benchmark::State& state) { InterleavedRatio(state, false); }
void BM_Interleaved4_Bind(benchmark::State& state) { InterleavedRatio(state, true); }

constexpr int kHandlers = 1000;

/// The baseline list: every change builds a new vector.
struct CopyOnEveryChange {
    std::shared_ptr<const std::vector<Callback<int>>> list = std::make_shared<std::vector<Callback<int>>>();
    void Subscribe(const Callback<int>& c) {
        auto next = std::make_shared<std::vector<Callback<int>>>(*list);
        next->push_back(c);
        list = std::move(next);
    }
    void Unsubscribe(const Callback<int>& c) {
        for (size_t i = list->size(); i-- > 0;) {
            if (!(*list)[i].SameAs(c)) continue;
            auto next = std::make_shared<std::vector<Callback<int>>>();
            next->reserve(list->size() - 1);
            for (size_t j = 0; j < list->size(); ++j)
                if (j != i) next->push_back((*list)[j]);
            list = std::move(next);
            return;
        }
    }
};

template <class List>
void SubscribeUnsubscribe(benchmark::State& state) {
    const bool reverse = state.range(0) != 0;
    std::vector<Listener> listeners(kHandlers);
    for (auto _ : state) {
        List list;
        for (auto& l : listeners) list.Subscribe({&l, &Listener::OnValue});
        if (reverse)
            for (int i = kHandlers; i-- > 0;) list.Unsubscribe({&listeners[i], &Listener::OnValue});
        else
            for (auto& l : listeners) list.Unsubscribe({&l, &Listener::OnValue});
        benchmark::DoNotOptimize(list);
    }
}

void BM_SubscribeUnsubscribe1000_CopyOnEveryChange(benchmark::State& state) {
    SubscribeUnsubscribe<CopyOnEveryChange>(state);
}
void BM_SubscribeUnsubscribe1000_Event(benchmark::State& state) { SubscribeUnsubscribe<IntHandler>(state); }

// Collects the runs, then prints the ratios measured in this run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the medians stand for their benchmark.
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const double ns = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
            if (run.run_type == Run::RT_Iteration && !_ns.count(run.run_name.str())) _ns[run.run_name.str()] = ns;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") _ns[run.run_name.str()] = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double direct = Get("BM_DirectCalls4"), raised = Get("BM_EventRaise4"),
                     bound = Get("BM_EventRaise4_Bind");
        std::printf("\n4 direct calls: %.2f ns\n", direct);
        std::printf("Event with 4 subscribers {this, &Type::Method}: %.2f ns per raise, ratio %.2f (goal <= 2)\n",
                    raised, raised / direct);
        std::printf("Event with 4 subscribers Bind<&Type::Method>:   %.2f ns per raise, ratio %.2f (goal <= 2)\n",
                    bound, bound / direct);
        for (const char* order : {"0", "1"}) {
            const std::string suffix = std::string("/reverse:") + order;
            const double base = Get("BM_SubscribeUnsubscribe1000_CopyOnEveryChange" + suffix);
            const double ours = Get("BM_SubscribeUnsubscribe1000_Event" + suffix);
            std::printf("1,000 subscribes + 1,000 unsubscribes (%s order): %.1f us, %.1f ns per change; "
                        "copy on every change %.1f us: %.1fx faster\n",
                        order[0] == '1' ? "reverse" : "subscription", ours / 1e3, ours / (2 * kHandlers), base / 1e3,
                        base / ours);
        }
    }

private:
    double Get(const std::string& name) const {
        auto it = _ns.find(name);
        return it == _ns.end() ? 0.0 / 0.0 : it->second;
    }
    std::map<std::string, double> _ns;
};

}  // namespace

BENCHMARK(BM_DirectCalls4);
BENCHMARK(BM_EventRaise4);
BENCHMARK(BM_EventRaise4_Bind);
BENCHMARK(BM_Interleaved4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Interleaved4_Bind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubscribeUnsubscribe1000_CopyOnEveryChange)->ArgName("reverse")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubscribeUnsubscribe1000_Event)->ArgName("reverse")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
