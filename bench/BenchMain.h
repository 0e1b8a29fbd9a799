#pragma once
// The main() of a benchmark program with a summary: the usual table goes through
// `reporter`, whose Finalize then prints the ratios against the baseline measured in
// the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

/// Keeps, per benchmark ("BM_Name" or "BM_Name/args"), the CPU time per iteration of
/// its fastest repetition: the one least disturbed by the rest of a shared machine.
/// Subclasses print their summary from Fastest() in Finalize.
class FastestRunsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            const double ns = run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e9;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            auto it = _ns.find(name);
            if (it == _ns.end() || ns < it->second) _ns[name] = ns;
        }
    }

protected:
    /// Nanoseconds per iteration, or 0 when the benchmark did not run.
    double Fastest(const std::string& name) const {
        auto it = _ns.find(name);
        return it == _ns.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> _ns;
};

}  // namespace bench
