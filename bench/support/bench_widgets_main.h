// The main of a benchmark program that shows windows: the application lives in main and goes
// before the program's exit handlers run, as a static one would be destroyed after Qt's own
// statics (its input devices are deleted into freed lists). Offscreen, so no display is needed.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace pz::bench {

inline int run_widget_benchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pz::bench
