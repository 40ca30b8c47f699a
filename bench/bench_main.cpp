// The start of every benchmark program: an offscreen application (with widgets for the
// benchmarks of the window and the dialogs), the readers of every kind of object, then
// the benchmarks.
#include "document/object_factory.h"

#include <benchmark/benchmark.h>

#ifdef PAPYRIN_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    papyrin::ensureObjectReaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
