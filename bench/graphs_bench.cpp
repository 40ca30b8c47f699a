// A graph of 10 curves over a 15 × 10 cm plot drawn at 150 dpi, and the rebuild of a
// graph of 10 items with an area and a 20-row value table.
#include "document/program_state.h"
#include "graphs/graf.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

// Covers x from -7.5 to 7.5 and y from -5 to 5 on a 15 × 10 plot, one plot unit per graph unit.
// The items are added first and then rebuilt once.
std::unique_ptr<TGraf> graph(const std::vector<QByteArray>& items) {
    auto g = std::make_unique<TGraf>();
    g->XMin = -7.5, g->XMax = 7.5, g->YMin = -5, g->YMax = 5;
    g->PlotWidth = 15, g->PlotHeight = 10;
    for (const QByteArray& item : items)
        g->AddItem(item);
    g->RebuildGraph();
    return g;
}

void DrawTenCurves(benchmark::State& s) {
    // 150 dots per inch in pixels per centimetre: 150 / 2.54 ≈ 59.06, so the 15 cm plot is about
    // 886 pixels wide.
    state().ScaleX = state().ScaleY = 150 / 2.54;
    const auto g = graph({"y=sin(x);[-7,5;7,5]", "y=cos(x);[-7,5;7,5]", "y=x^2/5-3;[-7,5;7,5]",
                          "y=1/x;[-7,5;7,5]", "y=sqrt(x);[-7,5;7,5]", "y=exp(x/3)-2;[-7,5;7,5]",
                          "y=ln(x);[-7,5;7,5]", "y=x^3/50;[-7,5;7,5]", "y=abs(x)-4;[-7,5;7,5]",
                          "y=arctan(x)*2;[-7,5;7,5]"});
    g->XAxisVisible = g->YAxisVisible = s.range(0) != 0;
    // Called after the scale and axes are set, so the pixel size and place read below match them.
    g->UpdatePixels();
    // Two pixels larger than the graph. The offset of minus the graph's pixel position puts its
    // top-left corner at the image's origin.
    QImage image(g->PixelWidth() + 2, g->PixelHeight() + 2, QImage::Format_RGB32);
    for (auto _ : s) {
        // The fill comes before the painter is opened each time, and the painter ends with the
        // iteration, so each draw starts on a blank image.
        image.fill(Qt::white);
        QPainter p(&image);
        g->Draw(p, screenContext(), -g->PixelX(), -g->PixelY(), nullptr);
    }
}
// Argument 1 draws the axes with their labels too, 0 only the curves.
BENCHMARK(DrawTenCurves)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void RebuildTenItems(benchmark::State& s) {
    auto g = graph({"y=x^2/4;[-7,5;7,5]", "y=sin(x);[-7,5;7,5]", "L(-1;-3;3;5)", "P(1/1)", "P(2/2)",
                    "L(2;-5;2;5)", "F(-1..2:y=x^2/4|y=0)", "y=-x;[-5;5]", "L(-7;0;7;1)"});
    auto table = std::make_unique<TKomplex>();
    table->Add(std::make_unique<TPoly>());
    QByteArray item = "Tab(";
    // Builds the table item as x;y pairs with comma decimals: i = 0 gives -7;0, i = 1 gives
    // -6,3;1, and i = 19 gives 6,3;4 followed by the closing bracket instead of a separator.
    for (int i = 0; i < 20; ++i) {
        table->Add(std::make_unique<TPunkt>());
        item += QByteArray::number(-7 + 0.7 * i).replace('.', ',') + ";" +
                QByteArray::number(i % 5).replace('.', ',') + (i < 19 ? ";" : ")");
    }
    g->AddItem(item, std::move(table));
    // The first rebuild is done outside the loop, so the timed rebuilds all start from a graph
    // already built with its table.
    g->RebuildGraph();
    for (auto _ : s)
        g->RebuildGraph();
}
BENCHMARK(RebuildTenItems)->Unit(benchmark::kMicrosecond);

} // namespace
