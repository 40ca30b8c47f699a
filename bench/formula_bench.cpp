// The formula editor's model on a full grid (rows of 150 characters with attributes): one
// typed key in insert mode, "Jetzt umbrechen" flowing 50 full rows into 150, and the
// grid turned into a formula text. The repaint of the cells is not part of these figures.
#include "text/fedit.h"

#include <Qt>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

// Every row of the grid in use but the few the editor needs free at the bottom: words of
// five letters, each with an attribute word, so that wrapping has spaces to break at.
void fill(TFedit& e, int rows) {
    e.Wrap = false;
    for (int r = 1; r <= rows; ++r) {
        e.setCursor({1, r});
        for (int c = 1; c <= 150; ++c) {
            e.CurrentAttributes = static_cast<uint16_t>(c & 7);
            e.typeChar(c % 6 == 0 ? ' ' : uint8_t('a' + c % 26));
        }
    }
    e.CurrentAttributes = 0;
}

void BM_FormulaKeyInFullGrid(benchmark::State& s) {
    TFedit e;
    fill(e, e.LastRow);
    e.InsertMode = true;
    e.setCursor({75, 80});
    for (auto _ : s) {
        e.key(0, false, false, 'x');
        e.key(Qt::Key_Backspace, false, false);
    }
}
BENCHMARK(BM_FormulaKeyInFullGrid)->Unit(benchmark::kMicrosecond);

// The first key of an undo step keeps a copy of the grid (and drops the oldest of 100).
void BM_FormulaFirstKeyOfAStep(benchmark::State& s) {
    TFedit e;
    fill(e, e.LastRow);
    e.InsertMode = true;
    for (auto _ : s) {
        e.setCursor({75, 80});
        e.key(0, false, false, 'x');
        e.key(Qt::Key_Backspace, false, false);
    }
}
BENCHMARK(BM_FormulaFirstKeyOfAStep)->Unit(benchmark::kMicrosecond);

void BM_FormulaWrapNow150Rows(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        TFedit e;
        e.setSpacing(1);
        fill(e, 50); // 50 rows of 150 flow into 150 rows of at most 60
        e.setRulerColumn(60);
        e.select({1, 1}, {151, 50});
        s.ResumeTiming();
        if (!e.wrapNow()) s.SkipWithError("wrap refused");
    }
}
BENCHMARK(BM_FormulaWrapNow150Rows)->Unit(benchmark::kMillisecond);

void BM_FormulaLeaveFullGrid(benchmark::State& s) {
    TFedit e;
    fill(e, e.LastRow);
    for (auto _ : s)
        benchmark::DoNotOptimize(e.toText());
}
BENCHMARK(BM_FormulaLeaveFullGrid)->Unit(benchmark::kMicrosecond);

} // namespace
