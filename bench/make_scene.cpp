// Writes one crowded page twice: as a worksheet (OUT.pyn) and as the same drawing in SVG
// (OUT.svg, 200 dpi: 1654 x 2331 pixels), so that the batch picture export and an SVG
// renderer can be timed on the same scene. Rectangles, ellipses, polylines and lines in
// turn, with one-pixel and wider pens, filled and hollow.
// Usage: papyrin_make_scene OUT [COUNT]   (COUNT defaults to 10000)
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/rechteck.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace papyrin;

namespace {

constexpr double PageW = 21.0, PageH = 29.6, Dpi = 200;

QString svgColour(int32_t bgr) {
    return QString::asprintf("#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A stable pseudo-random sequence, the same on every machine.
struct Sequence {
    uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

struct Scene {
    TKomplex& page;
    QTextStream& svg;

    QString stroke(const TSimpleLine& s) const {
        // The program draws a pen of under one pixel one pixel wide.
        const double px = std::max(1.0, std::round(s.PenWidth / 10.0 * Dpi / 2.54));
        return QString("stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                       "stroke-linejoin=\"round\"")
            .arg(svgColour(s.PenColor))
            .arg(px * 2.54 / Dpi);
    }
    QString fill(const TRechteck& r) const {
        return r.FillStyle == 1 ? QString("fill=\"none\"")
                                : QString("fill=\"%1\"").arg(svgColour(r.FillColor));
    }

    // A rectangle or an ellipse in the box, outlined, and filled or not.
    template <typename Shape>
    static std::unique_ptr<Shape> shapeIn(double x, double y, double w, double h, int32_t pen,
                                          int32_t colour, bool filled, double width) {
        auto shape = std::make_unique<Shape>();
        shape->SetBounds(x, y, w, h);
        shape->PenColor = pen, shape->PenWidth = width;
        shape->FillStyle = filled ? 0 : 1, shape->FillColor = colour;
        return shape;
    }

    void rectangle(double x, double y, double w, double h, int32_t pen, int32_t colour, bool filled,
                   double width) {
        auto r = shapeIn<TRechteck>(x, y, w, h, pen, colour, filled, width);
        svg << QString("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" %5 %6/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(w)
                   .arg(h)
                   .arg(fill(*r), stroke(*r));
        page.Add(std::move(r));
    }
    void ellipse(double x, double y, double w, double h, int32_t pen, int32_t colour, bool filled,
                 double width) {
        auto e = shapeIn<Toval>(x, y, w, h, pen, colour, filled, width);
        svg << QString("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5 %6/>\n")
                   .arg(x + w / 2)
                   .arg(y + h / 2)
                   .arg(w / 2)
                   .arg(h / 2)
                   .arg(fill(*e), stroke(*e));
        page.Add(std::move(e));
    }
    void line(double x1, double y1, double x2, double y2, int32_t pen, double width) {
        auto l = std::make_unique<TLine>();
        // A line runs from its box's corner to the opposite one.
        l->SetBounds(x1, y1, x2 - x1, y2 - y1);
        l->PenColor = pen, l->PenWidth = width;
        l->ArrowAtStart = l->ArrowAtEnd = false;
        svg << QString("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                   .arg(x1)
                   .arg(y1)
                   .arg(x2)
                   .arg(y2)
                   .arg(stroke(*l));
        page.Add(std::move(l));
    }
    void polyline(double x, double y, double w, double h, Sequence& seq, int32_t pen,
                  double width) {
        auto p = std::make_unique<TPoly>();
        QString points;
        for (int k = 0; k < 5; ++k) {
            const double vx = w * k / 4, vy = h * seq.next();
            p->Vertices.push_back({vx, vy});
            points += QString("%1,%2 ").arg(x + vx).arg(y + vy);
        }
        p->SetX(x), p->SetY(y);
        p->FitVertices();
        // FitVertices may have moved the corner: the SVG follows the vertices as stored.
        points.clear();
        for (const TRealPoint& v : p->Vertices)
            points += QString("%1,%2 ").arg(p->X() + v.x).arg(p->Y() + v.y);
        p->PenColor = pen, p->PenWidth = width;
        svg << QString("<polyline points=\"%1\" fill=\"none\" %2/>\n")
                   .arg(points.trimmed(), stroke(*p));
        page.Add(std::move(p));
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT [COUNT]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
    ensureObjectReaders();
    ClearDocument();
    TKomplex& page = *document().PageList.front();

    QFile svgFile(out + ".svg");
    if (!svgFile.open(QIODevice::WriteOnly)) return 1;
    QTextStream svg(&svgFile);
    svg << QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                   "viewBox=\"0 0 %3 %4\">\n")
               .arg(qRound(PageW / 2.54 * Dpi))
               .arg(qRound(PageH / 2.54 * Dpi))
               .arg(PageW)
               .arg(PageH);
    svg << QString("<rect width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n").arg(PageW).arg(PageH);
    Scene scene{page, svg};
    Sequence seq;
    static const int32_t colours[] = {0x000000, 0x0000C0, 0x008000, 0xC00000, 0x808080, 0x00A0E0};
    for (int i = 0; i < count; ++i) {
        const double w = 0.2 + 1.8 * seq.next(), h = 0.2 + 1.8 * seq.next();
        const double x = 0.5 + (PageW - 1 - w) * seq.next(), y = 0.5 + (PageH - 1 - h) * seq.next();
        const int32_t pen = colours[i % 6], colour = colours[(i / 6 + 3) % 6];
        const double width = (i / 4) % 3 == 0 ? 0.5 : 0.1; // some wide pens, most of one pixel
        const bool filled = (i / 4) % 2 == 0;
        switch (i % 4) {
        case 0:
            scene.rectangle(x, y, w, h, pen, colour, filled, width);
            break;
        case 1:
            scene.ellipse(x, y, w, h, pen, colour, filled, width);
            break;
        case 2:
            scene.polyline(x, y, w, h, seq, pen, width);
            break;
        default:
            scene.line(x, y, x + w, y + h, pen, width);
            break;
        }
    }
    svg << "</svg>\n";
    svg.flush();
    return SaveDocument(out + ".pyn") ? 0 : 1;
}
