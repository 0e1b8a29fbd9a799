// Scene loading: a scene file of 20,000 objects against one of 2,000 of the same make.
// Goal: the large one costs at most 11× the small one (loading is linear in the objects).
//
// Each object has a name, a parent (rooms of 50 objects under one root each), a
// transform, and a component with a number, a list and a reference to a sibling: the
// mix a level file has. Measured is reading the file, parsing and creating the objects
// with their fields and references resolved and woken; destroying them again is not.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Core.h"
#include "engine/serialize/Serialize.h"

namespace bench {

class Crate : public ef::Behaviour {
    EF_COMPONENT(Crate, ef::Behaviour)
public:
    float _mass = 1;
    std::vector<float> _weights;
    ef::Ref<ef::GameObject> _neighbour;
    static void Reflect(ef::TypeBuilder<Crate>& t) {
        t.Field("_mass", &Crate::_mass).Field("_weights", &Crate::_weights).Field("_neighbour", &Crate::_neighbour);
    }
};
EF_REGISTER_COMPONENT(Crate)

constexpr int kSmall = 2000;
constexpr int kLarge = 20000;
constexpr int kRoom = 50;  // objects per room root

nlohmann::json MakeScene(int count) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        int room = i - i % kRoom;
        nlohmann::json o = {{"id", i},
                            {"name", "Crate " + std::to_string(i)},
                            {"parent", i == room ? nlohmann::json(nullptr) : nlohmann::json(room)},
                            {"position", {i % 7, 0.5, i % 11}},
                            {"rotation", {0, (i * 13) % 360, 0}},
                            {"tag", "Untagged"}};
        int neighbour = i + 1 < count ? i + 1 : room;
        o["components"] = {{{"type", "Crate"},
                            {"id", "c" + std::to_string(i)},
                            {"_mass", 1 + i % 5},
                            {"_weights", {0.25, 0.5, 0.25}},
                            {"_neighbour", {{"ref", neighbour}}}}};
        objects.push_back(std::move(o));
    }
    return {{"objects", std::move(objects)}};
}

std::string ScenePath(int count) {
    auto dir = std::filesystem::temp_directory_path() / ("ef_bench_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / ("scene_" + std::to_string(count) + ".json");
    if (!std::filesystem::exists(path)) std::ofstream(path) << MakeScene(count).dump();
    return path.string();
}

void BM_LoadScene(benchmark::State& state) {
    ef::Log::SetEcho(false);
    ef::Engine engine;
    std::string path = ScenePath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = ef::SceneLoader::LoadFile(path);
        benchmark::DoNotOptimize(result.objects.data());
        state.PauseTiming();
        if (result.objects.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("objects missing");
        for (auto it = result.roots.rbegin(); it != result.roots.rend(); ++it) engine.DestroyImmediate(*it);
        engine.Frame(1e-4f);  // compacts the object list, so every load starts alike
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Many short repetitions, interleaved (see main): the larger scene is the one a busy
// machine's shared cache hurts most, so both sizes must see the same moments.
BENCHMARK(BM_LoadScene)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(12);

// Prints the ratio of the fastest repetitions measured in this run.
class SummaryReporter : public FastestRunsReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        double small = Fastest("BM_LoadScene/" + std::to_string(kSmall));
        double large = Fastest("BM_LoadScene/" + std::to_string(kLarge));
        if (small <= 0 || large <= 0) return;
        std::printf("\nScene load: %d objects %.2f ms, %d objects %.2f ms: ratio %.2f (goal <= 11)\n", kLarge,
                    large / 1e6, kSmall, small / 1e6, large / small);
    }

};

}  // namespace bench

int main(int argc, char** argv) {
    // Interleave the repetitions of both sizes unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i) given |= std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!given) args.insert(args.begin() + 1, interleave.data());
    argc = static_cast<int>(args.size());
    argv = args.data();
    bench::SummaryReporter reporter;
    int code = bench::RunBenchmarks(argc, argv, reporter);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("ef_bench_load_" + std::to_string(::getpid())));
    return code;
}
