// The main window's speed and memory: the first painted page of a large worksheet, one
// zoom step on a crowded page, one scroll step, and the peak memory while zooming to the
// largest step. Runs on the offscreen platform in a 1400 x 1000 window.
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_view.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/directories.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"

#include "bench_shapes.h"
#include <QAction>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

std::unique_ptr<Tsimple> shape(int i) {
    std::unique_ptr<Tsimple> s = bench::cycledShape(i);
    s->SetX(2 + (i % 17) * 0.95);
    s->SetY(2 + (i / 17 % 25) * 1.02);
    s->SetWidth(0.8);
    s->SetHeight(0.7);
    return s;
}

void fillDocument(int pages, int objects) {
    ClearDocument();
    ProgramState& st = state();
    document().PageList.clear();
    for (int p = 0; p < pages; ++p) {
        document().PageList.push_back(std::make_unique<TSeite>());
        for (int i = 0; i < objects; ++i)
            document().PageList.back()->Add(shape(i));
    }
    st.CurrentPage = document().PageList.front().get();
}

long peakKilobytes() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The program directory of the benchmark windows, where their configuration goes.
QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<TMain> startWindow(const QStringList& arguments) {
    setProgramDirectory(home().path());
    auto w = std::make_unique<TMain>();
    w->resize(1400, 1000);
    w->show();
    w->FormActivate(arguments);
    QApplication::processEvents();
    return w;
}

// Window, configuration and a 20-page worksheet with 200 objects a page, to the page
// painted on the screen.
void BM_StartToFirstPaintedPage(benchmark::State& s) {
    const QString file = home().filePath("gross.pyn");
    fillDocument(20, 200);
    SaveDocument(file);
    for (auto _ : s) {
        resetState();
        auto w = startWindow({file});
        w->pageView()->repaint();
        benchmark::DoNotOptimize(w.get());
        s.PauseTiming();
        document().setSaved();
        w.reset();
        s.ResumeTiming();
    }
}

// One zoom step in on a page of 2,000 shapes, from normal size to +3, until the visible
// part of the page is on the screen (the rest follows in idle time: see the next one).
void zoomStep(benchmark::State& s, bool wholePage) {
    resetState();
    auto w = startWindow({});
    fillDocument(1, 2000);
    w->showDocument();
    PageView& view = *w->pageView();
    QAction* in = w->menus().action("Vergroessern1Click");
    QAction* out = w->menus().action("Verkleinern1Click");
    const int level = int(s.range(0));
    for (int i = 0; i < level; ++i)
        in->trigger();
    view.completeDrawing();
    for (auto _ : s) {
        in->trigger();
        view.repaint();
        if (wholePage) view.completeDrawing();
        s.PauseTiming();
        view.completeDrawing();
        out->trigger();
        view.completeDrawing();
        QApplication::processEvents();
        s.ResumeTiming();
    }
    s.counters["zoom_level"] = level + 1;
    document().setSaved();
}

void BM_ZoomStep(benchmark::State& s) {
    zoomStep(s, false);
}

// The same step until the whole page image is drawn.
void BM_ZoomStepWholePage(benchmark::State& s) {
    zoomStep(s, true);
}

// One scroll step on the same page: the drawn pixels move, no object is drawn.
void BM_ScrollStep(benchmark::State& s) {
    resetState();
    auto w = startWindow({});
    fillDocument(1, 2000);
    w->showDocument();
    QScrollBar* bar = w->scroller()->verticalScrollBar();
    int step = 20;
    for (auto _ : s) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
        bar->setValue(bar->value() + step);
        w->scroller()->viewport()->repaint();
    }
    document().setSaved();
}

// Zooms to the largest step there is and reports the peak memory of the process.
void BM_PeakMemoryWhileZooming(benchmark::State& s) {
    for (auto _ : s) {
        resetState();
        auto w = startWindow({});
        fillDocument(1, 2000);
        w->showDocument();
        QAction* in = w->menus().action("Vergroessern1Click");
        while (in->isEnabled())
            in->trigger();
        s.counters["max_zoom_level"] = state().ZoomLevel;
        s.counters["peak_MB"] = double(peakKilobytes()) / 1024;
        document().setSaved();
    }
}

} // namespace

BENCHMARK(BM_StartToFirstPaintedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStepWholePage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeakMemoryWhileZooming)->Iterations(1)->Unit(benchmark::kMillisecond);
