#pragma once
// The main of a benchmark program whose allocations should behave as the program's: it starts itself
// again with the allocator advising huge pages where that is asked for and prepares the heap, as the
// program's start does, then runs the benchmarks named on the command line.

#include "app/shell/ProgramHeap.h"

#include <benchmark/benchmark.h>

namespace kp::bench {

inline int runWithProgramHeap(int argc, char** argv) {
    kp::restartWithHugePageArenas(argv);
    kp::prepareProgramHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kp::bench
