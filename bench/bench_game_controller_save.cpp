// The progress save: what atomic replacement (a temporary file of its own, flush to
// disk, rename, flush the folder) costs against overwriting the file in place with one
// flush, and how long a record with every skin takes to write and read as JSON.
//
// The two saves alternate inside one loop so that both meet the same disk weather;
// "ratio" is atomic / plain over the run, in wall time (a flush waits on the disk, it
// does not spend CPU). Goal: at most 2.1, two flushes being the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/BenchMain.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/game_controller/ProgressFile.h"
#include "game/game_controller/ProgressObserver.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string TempFolder() {
    char pattern[] = "/tmp/bench_save_XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    return pattern;
}

std::shared_ptr<game::ProgressObserver> RecordWithEverySkin() {
    auto record = game::ProgressObserver::MakeFresh(1250);
    record->LastLevel = 37;
    record->PastMoneyCount = 1180;
    record->LastSelectedSkin = game::SkinType::Skin4;
    for (int i = 0; i < 5; ++i) record->SkinData.Add(static_cast<game::SkinType>(i), i % 2 == 0);
    return record;
}

void PlainOverwrite(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
}

void BM_AtomicVersusPlainSave(benchmark::State& state) {
    const std::string folder = TempFolder();
    const std::string plainPath = folder + "/plain.json";
    const std::string atomicPath = folder + "/_Progress.json";
    const std::string text = RecordWithEverySkin()->ToJson().dump();
    Clock::duration plain{}, atomic{};
    std::string error;
    for (auto _ : state) {
        auto t0 = Clock::now();
        PlainOverwrite(plainPath, text);
        auto t1 = Clock::now();
        if (!game::ProgressFile::WriteAtomic(atomicPath, text, error)) state.SkipWithError(error.c_str());
        auto t2 = Clock::now();
        plain += t1 - t0;
        atomic += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plain).count() / n;
    state.counters["atomic_us"] = std::chrono::duration<double, std::micro>(atomic).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(atomic) / std::chrono::duration<double>(plain);
    state.counters["bytes"] = static_cast<double>(text.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicVersusPlainSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RecordToJson(benchmark::State& state) {
    auto record = RecordWithEverySkin();
    for (auto _ : state) benchmark::DoNotOptimize(record->ToJson().dump());
}
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond);

void BM_RecordFromJson(benchmark::State& state) {
    const std::string text = RecordWithEverySkin()->ToJson().dump();
    for (auto _ : state) benchmark::DoNotOptimize(game::ProgressObserver::FromJson(nlohmann::json::parse(text)));
}
BENCHMARK(BM_RecordFromJson)->Unit(benchmark::kMicrosecond);

/// Prints the atomic save's ratio against its goal after the usual table.
class SaveSummary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_name.function_name != "BM_AtomicVersusPlainSave") continue;
            auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end()) _ratio = ratio->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (_ratio > 0)
            std::printf("\nAtomic save (own temporary file, flush, rename, folder flush) against an overwrite with one "
                        "flush: ratio %.2f (goal <= 2.1)\n", _ratio);
    }

private:
    double _ratio = 0;
};

}  // namespace

int main(int argc, char** argv) {
    SaveSummary reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
