// Formula mode in the real main window (1400 x 1000, on the platform bench/run.sh gives it:
// xcb under a private X server): one typed key in a full grid, from the key event sent to
// the page view to the changed cells painted and shown; and leaving formula mode with a full grid,
// to the formula text on the page with its undo step.
#include "app/main_window.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/tools/formula_editing.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "platform/directories.h"
#include "text/fedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<TMain> startWindow() {
    setProgramDirectory(home().path());
    auto w = std::make_unique<TMain>();
    w->resize(1400, 1000);
    w->show();
    w->FormActivate();
    QApplication::processEvents();
    return w;
}

// Formula mode with every row of the grid in use but the few the editor keeps free at the
// bottom: 150 characters a row, each with an attribute word; painted once.
FormulaEditing& fullGrid(TMain& w) {
    w.editor().chooseTool(FormulaTool);
    FormulaEditing& f = w.editor().formula();
    f.run([](TFedit& e) {
        e.Wrap = false;
        for (int r = 1; r <= e.LastRow; ++r) {
            e.setCursor({1, r});
            for (int c = 1; c <= 150; ++c) {
                e.CurrentAttributes = static_cast<uint16_t>(c & 7);
                e.typeChar(c % 6 == 0 ? ' ' : uint8_t('a' + c % 26));
            }
        }
        e.CurrentAttributes = 0;
        e.setCursor({75, 20});
        return true;
    });
    w.RedrawPage();
    w.pageView()->completeDrawing();
    QApplication::processEvents();
    return f;
}

void press(QWidget* target, int key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

// The key goes to the page view as a typed key does; processing the events paints the
// area it changed. In overwrite mode one cell changes, in insert mode the rest of the row.
void typedKey(benchmark::State& s, bool insert) {
    auto w = startWindow();
    FormulaEditing& f = fullGrid(*w);
    f.editor().InsertMode = insert;
    QWidget* page = w->pageView();
    for (auto _ : s) {
        press(page, Qt::Key_X, "x");
        QApplication::processEvents();
        s.PauseTiming();
        press(page, insert ? Qt::Key_Backspace : Qt::Key_Left, {});
        QApplication::processEvents();
        s.ResumeTiming();
    }
    w->editor().chooseTool(ArrowTool);
}

void BM_FormulaWindowKeyOverwrite(benchmark::State& s) {
    typedKey(s, false);
}
BENCHMARK(BM_FormulaWindowKeyOverwrite)->Unit(benchmark::kMicrosecond);

void BM_FormulaWindowKeyInsert(benchmark::State& s) {
    typedKey(s, true);
}
BENCHMARK(BM_FormulaWindowKeyInsert)->Unit(benchmark::kMicrosecond);

// Leaving: the grid becomes a formula text on the page, one undo step (a snapshot of the
// page) is kept, and the caret goes from the screen.
void BM_FormulaWindowLeaveFullGrid(benchmark::State& s) {
    auto w = startWindow();
    for (auto _ : s) {
        s.PauseTiming();
        currentPage().Children.clear();
        document().undo().Clear();
        fullGrid(*w);
        s.ResumeTiming();
        w->editor().formula().leave();
        QApplication::processEvents();
    }
    if (currentPage().Children.size() != 1) s.SkipWithError("no formula text on the page");
    w->editor().chooseTool(ArrowTool);
}
BENCHMARK(BM_FormulaWindowLeaveFullGrid)->Unit(benchmark::kMillisecond);

} // namespace
