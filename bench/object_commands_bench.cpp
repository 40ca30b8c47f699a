// Arranging objects: "Duplizieren" of one object a hundred times, and equal gaps over a
// thousand selected objects, each with its undo step and the repaint of what changed.
#include "app/object_commands.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "document/view_repaint.h"
#include "platform/image_canvas.h"
#include "shapes/rechteck.h"

#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

constexpr double Scale = 40; // pixels a cm, about a 100 % view

// A page of count small rectangles in a column, all selected, shown on a view.
struct Page {
    explicit Page(int count) {
        resetState();
        ProgramState& st = state();
        st.ScaleX = st.ScaleY = Scale;
        document().PageList.push_back(std::make_unique<TSeite>());
        st.CurrentPage = document().PageList.back().get();
        for (int i = 0; i < count; ++i) {
            auto r = std::make_unique<TRechteck>();
            r->SetBounds(2 + (i % 7) * 0.3, 2 + i * 0.025 + (i % 3) * 0.01, 0.2, 0.02);
            r->IsSelected = true;
            st.CurrentPage->Add(std::move(r));
        }
        st.View = &canvas;
        repaintView(nullptr);
    }
    ~Page() { state().View = nullptr; }
    ImageCanvas canvas{QSize(int(21 * Scale), int(29.6 * Scale))};
};

void BM_DuplicateHundredTimes(benchmark::State& bench) {
    for (auto _ : bench) {
        bench.PauseTiming();
        Page page(1);
        UndoHistory undo;
        ObjectCommands commands(undo, nullptr);
        commands.askDuplicate = [] { return DuplicateRequest{100, 0.1, 0.1}; };
        bench.ResumeTiming();
        commands.duplicate();
        benchmark::DoNotOptimize(state().CurrentPage->Children.size());
    }
}
BENCHMARK(BM_DuplicateHundredTimes)->Unit(benchmark::kMillisecond);

void BM_EqualGapsOverAThousand(benchmark::State& bench) {
    Page page(1000);
    UndoHistory undo;
    ObjectCommands commands(undo, nullptr);
    for (auto _ : bench) {
        commands.align(AlignButton::GapsVertical);
        bench.PauseTiming();
        undo.Clear();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_EqualGapsOverAThousand)->Unit(benchmark::kMillisecond);

} // namespace
