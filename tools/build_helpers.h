#pragma once
// What the generators of the shipped documents (the demo worksheet, the libraries, the
// construction macros) share: their start, adding objects to a page and the compass
// constructions they draw. Header only: each
// generator is one executable of its own.
#include "constructions/circle_ab.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "constructions/text_a.h"
#include "document/komplex.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "text/text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPointF>

#include <cstdio>
#include <memory>

namespace papyrin::build {

// A generator takes exactly one argument, what it writes; fonts and painters need an
// application object, without a display. False (with the usage printed) on a wrong call.
inline bool startGenerator(int& argc, char* argv[], const char* output) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], output);
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return true;
}

template <typename T> T& add(TKomplex& page, std::unique_ptr<T> object) {
    T& ref = *object;
    page.Add(std::move(object));
    return ref;
}

// The objects a graph's value table draws with: a polyline joining the values and one
// point for each of them.
inline std::unique_ptr<TKomplex> valueTableObjects(int points) {
    auto table = std::make_unique<TKomplex>();
    table->Add(std::make_unique<TPoly>());
    for (int i = 0; i < points; ++i)
        table->Add(std::make_unique<TPunkt>());
    return table;
}

// Puts a filled-in text at a place of the page, wrapped to a width when one is given,
// with its box fitted to what it holds.
inline ttext& place(ttext& t, double x, double y, double width) {
    t.SetX(x);
    t.SetY(y);
    if (width > 0) {
        t.FixedSize = 0;
        t.SetWidth(width);
        t.AutoFit = false;
        t.Relayout();
    }
    t.UpdatePixels();
    t.FitBox();
    return t;
}

// A base point of a construction with its name beside it.
inline TPunkt& vertex(TGeoKomplex& geo, double x, double y, const QByteArray& name) {
    auto& p = add(geo, std::make_unique<TPunkt>(x, y));
    p.PenWidth = 0.3;
    add(geo, std::make_unique<ttextA>(&p, name));
    return p;
}

// The perpendicular bisector of ab, drawn with the compass: the line through the two
// intersections of the circles about a through b and about b through a (kept hidden).
inline TLineAB& bisector(TGeoKomplex& geo, TPunkt& a, TPunkt& b) {
    auto& ca = add(geo, std::make_unique<TCircleAB>(a, b));
    auto& cb = add(geo, std::make_unique<TCircleAB>(b, a));
    ca.PenStyle = cb.PenStyle = 5;
    const QPointF mid((a.CentreX() + b.CentreX()) / 2, (a.CentreY() + b.CentreY()) / 2);
    const QPointF across(b.CentreY() - a.CentreY(), a.CentreX() - b.CentreX());
    auto& p1 = add(geo, std::make_unique<TPunktAB>(ca, cb, mid + across));
    auto& p2 = add(geo, std::make_unique<TPunktAB>(ca, cb, mid - across));
    p1.PenStyle = p2.PenStyle = 5;
    auto& line = add(geo, std::make_unique<TLineAB>(p1, p2));
    line.PenStyle = 1;
    line.PenColor = 0x808080;
    return line;
}

} // namespace papyrin::build
