// Layout of a long text: a full word wrap and fit, and one typed character (local re-wrap
// and layout of what moved); in the editing control alone (a bare widget, without the
// window, its page view and the flush to the display: main_window_bench types through the
// window), one key from its event to the repainted control, and pasting 20,000 characters
// of plain text.
#include "document/program_state.h"
#include "long_text.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

std::unique_ptr<ttext> makeText() {
    auto t = std::make_unique<ttext>();
    t->SetBounds(2, 2, 17, 1);
    t->FixedSize = 0;
    t->AutoFit = false;
    t->SetPlainText(bench::longText(20000));
    t->Relayout();
    t->FitBox();
    return t;
}

void BM_FullLayout20000(benchmark::State& state) {
    auto t = makeText();
    for (auto _ : state) {
        t->Relayout();
        t->FitBox();
        benchmark::DoNotOptimize(t->Height());
    }
}
BENCHMARK(BM_FullLayout20000)->Unit(benchmark::kMillisecond);

void BM_TypeOneCharacter(benchmark::State& state) {
    auto t = makeText();
    const int at = 10001;
    for (auto _ : state) {
        t->InsertChar(at, newCharacter('x'));
        t->FitBox();
        state.PauseTiming();
        t->DeleteChar(at);
        t->FitBox();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

void BM_KeyToRepaintedControl(benchmark::State& state) {
    papyrin::state().ScaleX = papyrin::state().ScaleY = 40;
    auto t = makeText();
    QWidget page;
    page.resize(1000, 1400);
    page.show();
    Tschooledit edit(&page);
    edit.BeginEditing(t.get());
    edit.editing().PointerDown(10001);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    for (auto _ : state) {
        QApplication::sendEvent(&edit, &key);
        edit.repaint();
        state.PauseTiming();
        edit.editing().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyToRepaintedControl)->Unit(benchmark::kMillisecond);

void BM_Paste20000PlainCharacters(benchmark::State& state) {
    ttext t;
    t.SetBounds(2, 2, 17, 1);
    t.FixedSize = 0;
    TextEditing edit;
    edit.Bind(&t);
    const QString text = QString::fromLatin1(bench::longText(20000)).replace("\r", "\r\n");
    for (auto _ : state) {
        edit.SetSelUnicode(text);
        t.FitBox();
        state.PauseTiming();
        edit.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste20000PlainCharacters)->Unit(benchmark::kMillisecond);

} // namespace
