#pragma once
// The main of a benchmark program that needs a Qt application: always offscreen (the figures of one
// machine compare whatever display it has), the application made before the benchmarks run and kept
// until they are done.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace kp::bench {

// `App`: QGuiApplication, or QApplication where widgets are made. `atEnd` runs after the benchmarks,
// while the application still exists (for objects that must go before it).
template <class App> int runQtBenchmarks(int argc, char** argv, void (*atEnd)() = nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd) atEnd();
    return 0;
}

} // namespace kp::bench
