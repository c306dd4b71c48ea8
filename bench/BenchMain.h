#pragma once

// Runs the Google Benchmark cases of a benchmark program between two lines
// that say the conditions they ran under.
#include <benchmark/benchmark.h>

#include "BenchConditions.h"

namespace tovix::bench {

inline int RunBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    PrintConditions("start");
    benchmark::RunSpecifiedBenchmarks();
    PrintConditions("end");
    benchmark::Shutdown();
    return 0;
}

}  // namespace tovix::bench
