// The start of every benchmark program: an application (with widgets for the benchmarks
// of the window and the dialogs), the readers of every kind of object, then the
// benchmarks. The window's benchmarks run on the platform the caller chose (bench/run.sh
// gives them a private X server, so that their figures include what the window really
// shows); the others, and a caller that chose none, draw offscreen.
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
#ifdef PAPYRIN_BENCH_WIDGETS
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    BenchApplication app(argc, argv);
    papyrin::ensureObjectReaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
