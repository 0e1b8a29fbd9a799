#pragma once
// The main() of a benchmark program with a summary: the usual table goes through
// `reporter`, whose Finalize then prints the ratios against the baseline measured in
// the same run.
#include <benchmark/benchmark.h>

namespace bench {

inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
