// The main window's speed and memory, each from the input event through the real widgets to
// the pixels the window shows (the page view's paint and the flush to the display
// included): the start to the first painted page of a large worksheet, one zoom step on a
// crowded page (to its visible part, and to the whole page image), one scroll step,
// keys typed into a long text being edited in place, and the peak memory while zooming to
// the largest step. bench/run.sh runs it on the xcb platform under a private X server; in
// a 1400 x 1000 window.
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/tools/in_place_text.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "export/page_export.h"
#include "platform/directories.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include "bench_shapes.h"
#include "long_text.h"
#include <QAction>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <benchmark/benchmark.h>

// Qt's own entry to the shortcuts of a key, as its test library uses it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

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

// Lets the window handle what is queued: the page's bands still to draw, the paint
// events and their way to the display.
void settle(PageView& view) {
    do
        QApplication::processEvents();
    while (view.drawingQueued());
    QApplication::processEvents();
}

std::unique_ptr<TMain> startWindow(const QStringList& arguments) {
    setProgramDirectory(home().path());
    auto w = std::make_unique<TMain>();
    w->resize(1400, 1000);
    w->show();
    w->FormActivate(arguments);
    QElapsedTimer waited;
    waited.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    return w;
}

// Window, configuration and a 20-page worksheet with 200 objects a page, to the page
// painted in the window and shown on the display.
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

// One zoom step in on a page of 2,000 shapes, from normal size to +3: the menu command,
// until the visible part of the page is painted and shown (the rest follows in idle time:
// see the next one).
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
    settle(view);
    for (auto _ : s) {
        in->trigger();
        view.repaint();
        if (wholePage) settle(view);
        s.PauseTiming();
        settle(view);
        out->trigger();
        settle(view);
        s.ResumeTiming();
    }
    s.counters["zoom_level"] = level + 1;
    document().setSaved();
}

void BM_ZoomStep(benchmark::State& s) {
    zoomStep(s, false);
}

// The same step until the whole page image is drawn and shown.
void BM_ZoomStepWholePage(benchmark::State& s) {
    zoomStep(s, true);
}

// The yardstick of the step before: the batch command's drawing of the same page at the
// pixel size of the zoom level reached, in one thread (without start-up and PNG).
void BM_BatchDrawingOfTheSamePage(benchmark::State& s) {
    resetState();
    auto w = startWindow({});
    fillDocument(1, 2000);
    w->showDocument();
    QAction* in = w->menus().action("Vergroessern1Click");
    for (int i = 0; i <= int(s.range(0)); ++i)
        in->trigger();
    settle(*w->pageView());
    const double dpi = state().ScaleX * 2.54;
    for (auto _ : s)
        benchmark::DoNotOptimize(
            renderPageImage(*document().PageList.front(), dpi, SheetKind::TaskSheet, 1));
    s.counters["zoom_level"] = double(s.range(0) + 1);
    document().setSaved();
}

// One scroll step on the same page: the drawn pixels move and are shown, no object is
// drawn.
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
        QApplication::processEvents();
    }
    document().setSaved();
}

// Zooms to the largest step there is and reports the peak memory of the process while
// it does.
void BM_PeakMemoryWhileZooming(benchmark::State& s) {
    // The peak counts from here (with what the process holds already), not the peaks of
    // the benchmarks run before in this process.
    QFile reset("/proc/self/clear_refs");
    if (reset.open(QIODevice::WriteOnly)) reset.write("5");
    reset.close();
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

// ---- Typing into a long text being edited in place ---------------------------------------

// A window at the zoom level given, its page holding a text of 20,000 characters that the
// text tool edits in place, with the caret in a visible line in the middle of a paragraph.
struct TypingWindow {
    std::unique_ptr<TMain> w;
    Tschooledit* control = nullptr;

    explicit TypingWindow(int zoomSteps) {
        resetState();
        w = startWindow({});
        ClearDocument();
        auto text = std::make_unique<ttext>();
        text->SetBounds(1.5, 2, 17, 1);
        text->FixedSize = 0;
        text->SetPlainText(bench::longText(20000));
        text->Relayout();
        text->FitBox();
        state().CurrentPage->Add(std::move(text));
        w->showDocument();
        QAction* in = w->menus().action("Vergroessern1Click");
        for (int i = 0; i < zoomSteps; ++i)
            in->trigger();
        PageView& view = *w->pageView();
        settle(view);
        w->findChild<QToolButton*>("sbtext")->click();
        // A click on the text's third line, a little into it.
        const QPoint at(int(4 * state().ScaleX), int(3.2 * state().ScaleY));
        w->scroller()->ensureVisible(at.x(), at.y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, view.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&view, &click);
        }
        control = &w->editor().text().control();
        // The menus' shortcuts act in the active window only.
        w->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!w->isActiveWindow() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        control->setFocus();
        settle(view);
    }
    ~TypingWindow() { document().setSaved(); }

    // One key pressed and released on the editing control, then until the window shows it.
    // As the window's own key path does, the menus' shortcuts see the key first (Delete is
    // the menu's command while a text is edited).
    void key(int code, const QString& text = {}) {
        if (qt_sendShortcutOverrideEvent(control, 0, code, Qt::NoModifier, text)) {
            settle(*w->pageView());
            return;
        }
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(control, &release);
        settle(*w->pageView());
    }
    void letter() { key(Qt::Key_X, QStringLiteral("x")); }
};

enum class TypedKey { Letter, Backspace, Delete, Return };

// One key at the caret, from its event to the changed text shown in the window; the key
// that undoes it is not timed.
void BM_TypeKeyInLongText(benchmark::State& s) {
    const auto which = TypedKey(s.range(1));
    TypingWindow t(int(s.range(0)));
    for (auto _ : s) {
        switch (which) {
        case TypedKey::Letter:
            t.letter();
            s.PauseTiming();
            t.key(Qt::Key_Backspace);
            break;
        case TypedKey::Backspace:
            s.PauseTiming();
            t.letter();
            s.ResumeTiming();
            t.key(Qt::Key_Backspace);
            s.PauseTiming();
            break;
        case TypedKey::Delete:
            s.PauseTiming();
            t.letter();
            t.key(Qt::Key_Left);
            s.ResumeTiming();
            t.key(Qt::Key_Delete);
            s.PauseTiming();
            break;
        case TypedKey::Return:
            t.key(Qt::Key_Return);
            s.PauseTiming();
            t.key(Qt::Key_Backspace);
            break;
        }
        s.ResumeTiming();
    }
    s.counters["zoom_level"] = double(s.range(0) + 1);
    // The text's length at the end: every timed key was undone, so 20,000 again.
    s.counters["chars"] = double(t.control->Bound()->Chars.size());
}

// 100 letters typed one after the other into the same text, each shown before the next.
void BM_Type100LettersInLongText(benchmark::State& s) {
    TypingWindow t(int(s.range(0)));
    for (auto _ : s) {
        for (int i = 0; i < 100; ++i)
            t.letter();
        s.PauseTiming();
        for (int i = 0; i < 100; ++i)
            t.key(Qt::Key_Backspace);
        s.ResumeTiming();
    }
    s.counters["zoom_level"] = double(s.range(0) + 1);
}

} // namespace

BENCHMARK(BM_TypeKeyInLongText)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})
    ->ArgNames({"zoom", "key"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Type100LettersInLongText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstPaintedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStepWholePage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchDrawingOfTheSamePage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeakMemoryWhileZooming)->Iterations(1)->Unit(benchmark::kMillisecond);
