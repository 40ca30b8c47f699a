// Editing speed and memory on a crowded page: one drag step of the arrow tool (outline
// erased and redrawn, object moved), the repaint after dropping a moved object, a
// rubber-band selection, undo push and pop of 2,000 shapes and of a 12-megapixel photo,
// the memory an undo step of that photo costs, and the repaint after such an undo.
#include "app/tools/mouse_tools.h"
#include "app/tools/selection.h"
#include "app/tools/tool_modes.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "document/view_repaint.h"
#include "pictures/bild.h"
#include "platform/image_canvas.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"

#include "bench_shapes.h"

#include <QCursor>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

// Pixels per unit on both axes. The canvas below comes to 21 × 40 = 840 by int(29.6 × 40) = 1184
// pixels.
constexpr double Scale = 40;

// Draws on the page view of the program state, records nothing.
struct NoHost : ToolHost {
    ViewCanvas* view() override { return state().View; }
    // Undo pushes, scrolling, cursors and descriptions are dropped, so the figures hold only the
    // tool's own work and drawing.
    void pushUndo(const QString&) override {}
    void keepVisible(QPoint) override {}
    void setPageCursor(const QCursor&) override {}
    void describe(const Tsimple*) override {}
    void editTextAt(QPoint) override {}
    void editPropertiesAt(QPoint) override {}
};

// A grid of 40 columns 0.45 apart and rows 0.5 apart. Shape 1999 sits in column 39, row 49: x = 1
// + 39 × 0.45 = 18.55, y = 1 + 49 × 0.5 = 25.5.
std::unique_ptr<Tsimple> shape(int i) {
    std::unique_ptr<Tsimple> s = bench::cycledShape(i);
    s->SetBounds(1 + (i % 40) * 0.45, 1 + (i / 40) * 0.5, 0.4, 0.4);
    return s;
}

// A page of 2,000 shapes on a view of the whole paper.
struct Crowded {
    // resetState comes first, so no page or view from an earlier benchmark remains. The view is
    // painted once, so timings start from a drawn page. canvas is a member and is built before
    // this body runs, so its address is valid here.
    Crowded() {
        resetState();
        ProgramState& st = state();
        st.ScaleX = st.ScaleY = Scale;
        document().PageList.push_back(std::make_unique<TSeite>());
        st.CurrentPage = document().PageList.back().get();
        for (int i = 0; i < 2000; ++i)
            st.CurrentPage->Add(shape(i));
        st.View = &canvas;
        repaintView(nullptr);
    }
    // Clears the view before the member canvas is destroyed, so the state keeps no pointer to it.
    ~Crowded() { state().View = nullptr; }
    ImageCanvas canvas{QSize(int(21 * Scale), int(29.6 * Scale))};
};

QPoint centreOf(const Tsimple& o) {
    return {o.PixelX() + o.PixelWidth() / 2, o.PixelY() + o.PixelHeight() / 2};
}

void BM_DragStep(benchmark::State& bench) {
    Crowded page;
    NoHost host;
    MouseTools tools(host);
    // Shape 1000 lies in column 1000 % 40 = 0, row 1000 / 40 = 25, at (1, 13.5), inside the
    // crowded area.
    Tsimple& target = *state().CurrentPage->Children[1000];
    target.SetSelected(true);
    state().ToolMode = ArrowTool;
    const QPoint start = centreOf(target);
    tools.mouseDown(start, 0);
    int step = 0;
    for (auto _ : bench) {
        ++step;
        // The offsets cycle through step % 50 and step % 30, so the pointer stays within 49 × 29
        // pixels of the start.
        tools.mouseMove(start + QPoint(step % 50, step % 30), 0, true);
    }
    tools.mouseUp(start, 0);
}

void BM_RepaintAfterDrop(benchmark::State& bench) {
    Crowded page;
    NoHost host;
    MouseTools tools(host);
    Tsimple& target = *state().CurrentPage->Children[1000];
    target.SetSelected(true);
    state().ToolMode = ArrowTool;
    // Each iteration presses and moves untimed, and times only the release at the moved position
    // with the repaint it causes. start is read from the target's centre every time.
    for (auto _ : bench) {
        bench.PauseTiming();
        const QPoint start = centreOf(target);
        tools.mouseDown(start, 0);
        tools.mouseMove(start + QPoint(20, 10), 0, true);
        bench.ResumeTiming();
        tools.mouseUp(start + QPoint(20, 10), 0);
    }
}

void BM_RubberBandSelection(benchmark::State& bench) {
    Crowded page;
    TKomplex& p = *state().CurrentPage;
    for (auto _ : bench)
        selectByRectangle(p, {20, 20, 500, 700}, 0);
}

// A 4000 × 3000 picture holds 12,000,000 pixels. Its bounds of 19 × 14.25 keep the 4:3 ratio. The
// range argument picks the timed operation.
void BM_UndoPushPop(benchmark::State& bench, bool picture) {
    resetState();
    ProgramState& st = state();
    st.ScaleX = st.ScaleY = Scale;
    document().PageList.push_back(std::make_unique<TSeite>());
    st.CurrentPage = document().PageList.back().get();
    if (picture) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        auto bild = std::make_unique<TBild>();
        bild->SetPicture(PictureData::fromImage(photo));
        bild->SetBounds(1, 1, 19, 14.25);
        st.CurrentPage->Add(std::move(bild));
    } else {
        for (int i = 0; i < 2000; ++i)
            st.CurrentPage->Add(shape(i));
    }
    UndoHistory history;
    history.undoStack().memoryLoad = nullptr;
    // Argument 0 times Push alone, and the history grows by one step per iteration. Argument 1
    // pushes untimed and times the Undo of that step.
    const bool push = bench.range(0) == 0;
    for (auto _ : bench) {
        if (push) {
            history.Push("Position");
        } else {
            bench.PauseTiming();
            history.Push("Position");
            bench.ResumeTiming();
            history.Undo();
        }
    }
}

// Resident memory of the process in bytes.
double residentBytes() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

void BM_PhotoUndoMemoryAndRepaint(benchmark::State& bench) {
    resetState();
    ProgramState& st = state();
    st.ScaleX = st.ScaleY = Scale;
    document().PageList.push_back(std::make_unique<TSeite>());
    st.CurrentPage = document().PageList.back().get();
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    auto bild = std::make_unique<TBild>();
    bild->SetPicture(PictureData::fromImage(photo));
    bild->SetBounds(1, 1, 19, 14.25);
    st.CurrentPage->Add(std::move(bild));
    ImageCanvas canvas{QSize(int(21 * Scale), int(29.6 * Scale))};
    st.View = &canvas;
    repaintView(nullptr);
    UndoHistory history;
    history.undoStack().memoryLoad = nullptr;
    // before is read after the first repaint. So if 20 pushes raised resident memory by 20 MB,
    // KB_per_step would be 20 × 1024 / 20 = 1024.
    const double before = residentBytes();
    constexpr int Steps = 20;
    for (int i = 0; i < Steps; ++i)
        history.Push("Position");
    bench.counters["KB_per_step"] = (residentBytes() - before) / Steps / 1024;
    for (auto _ : bench) {
        history.Undo(); // restores and repaints the whole page
        bench.PauseTiming();
        // The untimed redo puts the step back, so every iteration has a step to undo even after
        // more than 20 of them.
        history.Redo();
        bench.ResumeTiming();
    }
    // The local canvas goes away at return, so the view is cleared first.
    st.View = nullptr;
}

} // namespace

BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAfterDrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandSelection)->Unit(benchmark::kMillisecond);
// The capture passes false or true as picture, and Arg chooses push or undo, so there are four
// runs in all.
BENCHMARK_CAPTURE(BM_UndoPushPop, shapes2000, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoPushPop, photo12mp, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoUndoMemoryAndRepaint)->Unit(benchmark::kMillisecond);
