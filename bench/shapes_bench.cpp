// Full redraw of a page holding 10,000 mixed shapes (0.1 to 0.8 cm, as small parts of
// worksheets are) into a page image of normal size.
#include "document/program_state.h"
#include "shapes/bezier.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace papyrin;

namespace {

// Seeded with 42, so every run draws the same shapes, and each shape pulls its random numbers in a
// fixed order. Kinds cycle with i % 7: rectangle, oval, circle, line, point, polygon, Bézier.
std::vector<std::unique_ptr<Tsimple>> mixedShapes(int count) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0.5, 19.0), y(0.5, 27.0), size(0.1, 0.8);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF), style(0, 7);
    std::vector<std::unique_ptr<Tsimple>> shapes;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Tsimple> s;
        switch (i % 7) {
        case 0: {
            auto r = std::make_unique<TRechteck>();
            r->FillStyle = uint8_t(style(random));
            r->FillColor = colour(random);
            r->Rounded = i % 2;
            s = std::move(r);
            break;
        }
        case 1: {
            auto o = std::make_unique<Toval>();
            o->FillStyle = uint8_t(style(random));
            o->FillColor = colour(random);
            s = std::move(o);
            break;
        }
        case 2:
            s = std::make_unique<TCircle>();
            break;
        case 3: {
            auto l = std::make_unique<TLine>();
            l->ArrowAtEnd = true;
            l->ArrowStyle = uint8_t(i % 3);
            s = std::move(l);
            break;
        }
        case 4:
            s = std::make_unique<TPunkt>();
            break;
        case 5:
        case 6: {
            // Five vertices, each coordinate between 0.1 and 0.8 cm; odd i closes the figure.
            auto p = i % 7 == 5 ? std::make_unique<TPoly>() : std::make_unique<TBezier>();
            for (int v = 0; v < 5; ++v)
                p->Vertices.push_back({size(random), size(random)});
            p->Closed = i % 2;
            p->FitVerticesFromFirst();
            s = std::move(p);
            break;
        }
        }
        // Assumes every kind built above is a TSimpleLine, so each one gets a pen.
        auto* line = static_cast<TSimpleLine*>(s.get());
        line->PenColor = colour(random);
        // Pen widths step with i % 5: 0.1, 0.3, 0.5, 0.7, 0.9 (for example, i = 3 gives 0.7).
        line->PenWidth = 0.1 + (i % 5) * 0.2;
        // A circle (kind 2) gets h equal to w, so its box stays square.
        const double w = size(random), h = i % 7 == 2 ? w : size(random);
        s->SetBounds(x(random), y(random), w, h);
        if (i % 11 == 0) s->Angle = 300;
        shapes.push_back(std::move(s));
    }
    return shapes;
}

void BM_RedrawPageOf10000Shapes(benchmark::State& st) {
    // 1650 / 21 ≈ 78.57 pixels a cm, so the 21 cm width fills 1650 pixels and 29.6 cm gives about
    // 2326, the image height below.
    state().ScaleX = state().ScaleY = 1650 / 21.0; // about 1,650 x 2,330 pixels
    auto shapes = mixedShapes(10000);
    QImage page(1650, 2326, QImage::Format_RGB32);
    const RenderContext rc = screenContext();
    for (auto _ : st) {
        // The page is cleared every pass, so each iteration is a full redraw, not drawing over the
        // last one.
        page.fill(Qt::white);
        QPainter p(&page);
        for (auto& s : shapes)
            s->Draw(p, rc, 0, 0, nullptr);
        // Ending the painter finishes all drawing before the pixels are read.
        p.end();
        benchmark::DoNotOptimize(page.constBits());
    }
    // Counting shapes as items lets the report give shapes drawn per second.
    st.SetItemsProcessed(st.iterations() * int64_t(shapes.size()));
}
BENCHMARK(BM_RedrawPageOf10000Shapes)->Unit(benchmark::kMillisecond);

} // namespace
