// Solution sheets: "Lösungen anzeigen" toggled on a page of 2,000 objects, a third of them
// solutions, through the real window to the repainted view; and a 20-page worksheet
// printed into a PDF file as the task sheet alone and as both sheets.
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_view.h"
#include "app/printing.h"
#include "app/solution_commands.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/directories.h"
#include "text/text.h"

#include "bench_shapes.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

// One page of shapes and texts, every third one a solution and every text with a gap.
void fillPage(int objects) {
    ClearDocument();
    document().PageList.clear();
    auto page = std::make_unique<TSeite>();
    for (int i = 0; i < objects; ++i) {
        std::unique_ptr<Tsimple> s;
        if (i % 5 == 4) {
            auto t = std::make_unique<ttext>();
            t->SetPlainText("3 + 4 = 7");
            t->Chars.back().Gap = true;
            s = std::move(t);
        } else {
            s = bench::cycledShape(i);
        }
        s->SetBounds(2 + (i % 17) * 0.95, 2 + (i / 17 % 25) * 1.02, 0.8, 0.7);
        s->IsSolution = i % 3 == 0;
        page->Add(std::move(s));
    }
    document().PageList.push_back(std::move(page));
    state().CurrentPage = document().PageList.front().get();
}

void BM_ToggleShowSolutions(benchmark::State& s) {
    resetState();
    QTemporaryDir home;
    setProgramDirectory(home.path());
    auto w = std::make_unique<TMain>();
    w->resize(1400, 1000);
    w->show();
    w->FormActivate({});
    QApplication::processEvents();
    fillPage(2000);
    w->showDocument();
    PageView& view = *w->pageView();
    view.completeDrawing();
    QAction* toggle = w->menus().action("LoesungenAnzeigen1Click");
    if (s.range(0) == 3) state().ShowSolutions = false;
    for (auto _ : s) {
        if (s.range(0) >= 2)
            w->RedrawPage(); // the yardstick: the same page repainted without a toggle
        else if (s.range(0) == 1) {
            showSolutions(state().CurrentPage, !state().ShowSolutions);
            w->RedrawPage();
        } else
            toggle->trigger();
        view.repaint();
        s.PauseTiming();
        view.completeDrawing();
        QApplication::processEvents();
        s.ResumeTiming();
    }
    document().setSaved();
}
// Range 0: the menu item (with the remembered choice written), 1: the command alone,
// 2: a repaint of the same page without toggling, for comparison, 3: that repaint with the
// solutions hidden (drawn faint). Each is timed until the visible part of the view is
// repainted; the bands out of sight are drawn untimed.
BENCHMARK(BM_ToggleShowSolutions)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Twenty pages of 100 objects; range 0: the task sheet, 1: task and solution sheets.
void BM_PrintSheets(benchmark::State& s) {
    resetState();
    std::vector<std::unique_ptr<TSeite>> pages;
    for (int p = 0; p < 20; ++p) {
        fillPage(100);
        pages.push_back(std::move(document().PageList.front()));
        document().PageList.clear();
    }
    std::vector<PrintSheet> sheets;
    for (SheetKind sheet :
         s.range(0) ? std::vector<SheetKind>{SheetKind::TaskSheet, SheetKind::SolutionSheet}
                    : std::vector<SheetKind>{SheetKind::TaskSheet})
        for (size_t i = 0; i < pages.size(); ++i)
            sheets.push_back({pages[i].get(), int(i) + 1, sheet});
    QTemporaryDir dir;
    for (auto _ : s) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
        printSheets(printer, sheets);
    }
    s.counters["sheets"] = double(sheets.size());
}
BENCHMARK(BM_PrintSheets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
