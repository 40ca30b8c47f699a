/*
 * Converts version-1.0 shape records into current objects. Each reader creates a default object
 * and reads the common header. It then reads line fields where the shape has them and rectangle
 * fields where it has a fill, mapping old style numbers through lineStyle and fillStyle.
 * registerShapeVersion10Readers binds each reader to its old type code.
 */
#include "shapes/shapes_version10.h"

#include "document/stream.h"
#include "document/version10.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"

namespace papyrin {
namespace {

constexpr int PolylineSlots = 10;

// Old line styles: 0 solid, 1 invisible, 2 and 4 dash, 3 and 7 dash-dot-dot, 5 dot,
// 6 dash-dot; anything above stays as it is.
uint8_t lineStyle(int16_t old) {
    static const uint8_t styles[8] = {0, 5, 1, 4, 1, 2, 3, 4};
    return old >= 0 && old < 8 ? styles[old] : uint8_t(old);
}

// Old fill patterns to the eight brush styles.
uint8_t fillStyle(int16_t p) {
    // The tests run in order, so the 2..31 test only catches what the earlier ones left: 2 to 7,
    // 22 and 23 become 6.
    if (p == 1) return 0;
    if (p >= 8 && p <= 12) return 4;
    if (p >= 13 && p <= 17) return 5;
    if (p == 18 || p == 19) return 2;
    if (p == 20 || p == 21) return 3;
    if (p >= 24 && p <= 31) return 7;
    if (p >= 2 && p <= 31) return 6;
    return uint8_t(p);
}

void readLineFields(Stream& s, TSimpleLine& o) {
    readVersion10Header(s, o);
    o.PenColor = 0;
    o.PenWidth = s.readReal48();
    // One 16-bit value between width and style is read and dropped. The colour is always black.
    s.readInt16();
    o.PenStyle = lineStyle(s.readInt16());
}

void readRectFields(Stream& s, TRechteck& r) {
    readLineFields(s, r);
    const int16_t pattern = s.readInt16();
    s.readInt16();
    const int16_t transparency = s.readInt16();
    // Non-zero transparency gives background mode 1 and zero gives 2. With no pattern it also
    // chooses fill style 1, the transparent one, over 0.
    r.BkMode = transparency != 0 ? 1 : 2;
    r.Rounded = false;
    r.FillColor = 0;
    if (pattern == 0) {
        r.FillStyle = transparency != 0 ? 1 : 0;
        r.FillColor = 0xFFFFFF; // opaque white paper
    } else {
        r.FillStyle = fillStyle(pattern);
    }
}

void doubleSize(Tsimple& o) {
    o.SetWidth(o.Width() * 2);
    o.SetHeight(o.Height() * 2);
}

std::unique_ptr<Tsimple> readPoint(Stream& s) {
    auto p = std::make_unique<TPunkt>();
    readVersion10Header(s, *p);
    static const uint8_t shapes[3] = {CirclePoint, FilledPoint, CrossPoint};
    const int16_t shape = s.readInt16();
    p->PointShape = shape >= 0 && shape < 3 ? shapes[shape] : uint8_t(CrossPoint);
    p->PenColor = 0;
    p->PenStyle = 0;
    p->PenWidth = 0.1;
    // Points and ellipses, and only these, get their width and height doubled.
    doubleSize(*p);
    return p;
}

std::unique_ptr<Tsimple> readLine(Stream& s) {
    auto l = std::make_unique<TLine>();
    l->ArrowAtEnd = l->ArrowAtStart = false;
    readLineFields(s, *l);
    return l;
}

std::unique_ptr<Tsimple> readRectangle(Stream& s) {
    auto r = std::make_unique<TRechteck>();
    readRectFields(s, *r);
    return r;
}

std::unique_ptr<Tsimple> readEllipse(Stream& s) {
    auto o = std::make_unique<Toval>();
    readRectFields(s, *o);
    o->StartAngle = s.readInt16();
    o->EndAngle = s.readInt16();
    // Angles 0 and 3600 make a full ellipse; any other pair, such as 0 and 900, makes an arc.
    o->OvalKind = (o->StartAngle != 0 || o->EndAngle != 3600) ? Arc : FullEllipse;
    o->ShowCentre = o->ShowFoci = false;
    doubleSize(*o);
    return o;
}

std::unique_ptr<Tsimple> readPolyline(Stream& s) {
    auto p = std::make_unique<TPoly>();
    readRectFields(s, *p);
    const int16_t n = s.readInt16();
    // A negative count or more than ten vertices is rejected.
    if (n < 0 || n > PolylineSlots)
        throw ReadError(QStringLiteral("Die Datei ist keine Papyrin-Datei der Version 1.0!"));
    // All ten slots are read so that the stream stays aligned with the next record; only the first
    // n become vertices.
    for (int i = 0; i < PolylineSlots; ++i) {
        const double x = s.readReal48();
        const double y = s.readReal48();
        if (i < n) p->Vertices.push_back({x, y});
    }
    p->Closed = true;
    return p;
}

} // namespace

void registerShapeVersion10Readers() {
    registerVersion10Reader(1001, readPoint);
    registerVersion10Reader(1002, readLine);
    registerVersion10Reader(1003, readRectangle);
    registerVersion10Reader(1004, readEllipse);
    registerVersion10Reader(1008, readPolyline);
}

} // namespace papyrin
