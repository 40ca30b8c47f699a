// Builds the construction macros that ship with the program (data/makros) through the
// construction objects, so that they stay valid files when the objects change. Each macro
// asks for its points or lines and adds the visible result; the compass steps that lead
// there stay hidden.
#include "build_helpers.h"
#include "constructions/circle_ab.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/macro.h"
#include "constructions/punkt_ab.h"
#include "document/object_factory.h"
#include "platform/windows1252.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

using namespace papyrin;

namespace {

using build::add;

// The PenStyle value given to each construction step that must not show in the finished macro.
constexpr uint8_t Hidden = 5;

// One shipped macro: its name, which also becomes the file name, its description, the prompts
// shown step by step, and the function that fills a fresh construction group.
struct Macro {
    const char* name;
    const char* description;
    std::vector<const char*> steps;
    std::function<void(TGeoKomplex&)> build;
};

TPunkt& point(TGeoKomplex& geo, double x, double y) {
    return add(geo, std::make_unique<TPunkt>(x, y));
}

// Returns the same object it was given, so it can wrap an add() call and still yield the typed
// reference.
template <typename T> T& hidden(T& object) {
    object.PenStyle = Hidden;
    return object;
}

// The line through a and b, kept hidden.
TLineAB& through(TGeoKomplex& geo, TPunkt& a, TPunkt& b) {
    return hidden(add(geo, std::make_unique<TLineAB>(a, b)));
}

// The perpendicular bisector of ab from two compass circles; hidden unless shown.
TLineAB& perpendicularBisector(TGeoKomplex& geo, TPunkt& a, TPunkt& b, bool shown) {
    // The colour is reset to 0 after build::bisector, whatever that helper set, and the style
    // picks either visible or Hidden.
    TLineAB& line = build::bisector(geo, a, b);
    line.PenStyle = shown ? 0 : Hidden;
    line.PenColor = 0;
    return line;
}

// The midpoint of ab: where the perpendicular bisector meets the line ab.
TPunktAB& midpoint(TGeoKomplex& geo, TPunkt& a, TPunkt& b) {
    // Both helper lines stay hidden, so only the point remains. The position handed to TPunktAB is
    // the arithmetic midpoint of the current centres; for (2 | 7) and (9 | 6) that is (5.5 | 6.5).
    TLineAB& bisector = perpendicularBisector(geo, a, b, false);
    TLineAB& ab = through(geo, a, b);
    const QPointF mid((a.CentreX() + b.CentreX()) / 2, (a.CentreY() + b.CentreY()) / 2);
    return add(geo, std::make_unique<TPunktAB>(bisector, ab, mid));
}

void mittelsenkrechte(TGeoKomplex& geo) {
    TPunkt &a = point(geo, 2, 3), &b = point(geo, 8, 4);
    perpendicularBisector(geo, a, b, true);
}

void winkelhalbierende(TGeoKomplex& geo) {
    TPunkt &a = point(geo, 8, 2), &s = point(geo, 2, 5), &b = point(geo, 7, 8);
    add(geo, std::make_unique<TWinkelhalbierende>(a, s, b));
}

void lot(TGeoKomplex& geo) {
    auto& g = add(geo, std::make_unique<TLine>());
    // The line g is set through Tsimple::SetBounds, from (1, 7) with extent 9 by 1.
    g.Tsimple::SetBounds(1, 7, 9, 1);
    TPunkt& p = point(geo, 4, 2);
    // TLineAg with 900 is the perpendicular through p, while parallele passes 0 instead. The foot
    // point is where that line meets g.
    auto& leg = add(geo, std::make_unique<TLineAg>(p, g, 900));
    add(geo, std::make_unique<TPunktAB>(leg, g, QPointF(4, 7)));
}

void parallele(TGeoKomplex& geo) {
    auto& g = add(geo, std::make_unique<TLine>());
    g.Tsimple::SetBounds(1, 7, 9, 1);
    TPunkt& p = point(geo, 4, 2);
    add(geo, std::make_unique<TLineAg>(p, g, 0));
}

void umkreis(TGeoKomplex& geo) {
    TPunkt &a = point(geo, 2, 7), &b = point(geo, 9, 6), &c = point(geo, 4, 2);
    // Both perpendicular bisectors stay hidden. Their intersection is the centre, so the circle
    // through a also passes through b and c.
    TLineAB& ab = perpendicularBisector(geo, a, b, false);
    TLineAB& bc = perpendicularBisector(geo, b, c, false);
    auto& centre = add(geo, std::make_unique<TPunktAB>(ab, bc, QPointF()));
    add(geo, std::make_unique<TCircleAB>(centre, a));
}

void inkreis(TGeoKomplex& geo) {
    TPunkt &a = point(geo, 2, 7), &b = point(geo, 9, 6), &c = point(geo, 4, 2);
    // The centre is where the hidden bisectors of the angles at A and B meet. A hidden
    // perpendicular from the centre to side ab gives the touch point. The circle through that
    // point therefore has the inradius and touches all three sides.
    auto& atA = hidden(add(geo, std::make_unique<TWinkelhalbierende>(b, a, c)));
    auto& atB = hidden(add(geo, std::make_unique<TWinkelhalbierende>(a, b, c)));
    auto& centre = add(geo, std::make_unique<TPunktAB>(atA, atB, QPointF()));
    TLineAB& ab = through(geo, a, b);
    auto& foot = hidden(add(geo, std::make_unique<TLineAg>(centre, ab, 900)));
    auto& touch = hidden(add(geo, std::make_unique<TPunktAB>(foot, ab, QPointF())));
    add(geo, std::make_unique<TCircleAB>(centre, touch));
}

void schwerpunkt(TGeoKomplex& geo) {
    TPunkt &a = point(geo, 2, 7), &b = point(geo, 9, 6), &c = point(geo, 4, 2);
    // The midpoints of ab and bc are hidden, while the medians from c and from a stay visible.
    // Their intersection is the centroid, and the third median would pass through the same point.
    TPunktAB& mab = hidden(midpoint(geo, a, b));
    TPunktAB& mbc = hidden(midpoint(geo, b, c));
    auto& toC = add(geo, std::make_unique<TLineAB>(c, mab));
    auto& toA = add(geo, std::make_unique<TLineAB>(a, mbc));
    add(geo, std::make_unique<TPunktAB>(toC, toA, QPointF()));
}

void thaleskreis(TGeoKomplex& geo) {
    TPunkt &a = point(geo, 2, 5), &b = point(geo, 9, 5);
    // The circle is centred on the hidden midpoint and passes through a, so ab is its diameter.
    TPunktAB& m = hidden(midpoint(geo, a, b));
    add(geo, std::make_unique<TCircleAB>(m, a));
}

const char* const twoPoints[] = {"Klicken Sie auf den ersten Endpunkt der Strecke.",
                                 "Klicken Sie auf den zweiten Endpunkt der Strecke."};
const char* const triangle[] = {"Klicken Sie auf den ersten Eckpunkt des Dreiecks.",
                                "Klicken Sie auf den zweiten Eckpunkt des Dreiecks.",
                                "Klicken Sie auf den dritten Eckpunkt des Dreiecks."};

// The prompts of each macro match, in number and order, the free points or lines its build
// function adds first. For example, lot adds the line g before the point p, and its prompts ask
// for the line first.
std::vector<Macro> macros() {
    const std::vector<const char*> strecke(std::begin(twoPoints), std::end(twoPoints));
    const std::vector<const char*> dreieck(std::begin(triangle), std::end(triangle));
    return {
        {"Mittelsenkrechte", "Die Mittelsenkrechte einer Strecke, mit dem Zirkel konstruiert.",
         strecke, mittelsenkrechte},
        {"Winkelhalbierende",
         "Die Halbierende des Winkels zwischen zwei Schenkeln, gegeben durch einen Punkt auf "
         "dem ersten Schenkel, den Scheitel und einen Punkt auf dem zweiten Schenkel.",
         {"Klicken Sie auf einen Punkt des ersten Schenkels.", "Klicken Sie auf den Scheitel.",
          "Klicken Sie auf einen Punkt des zweiten Schenkels."},
         winkelhalbierende},
        {"Lot von einem Punkt",
         "Das Lot von einem Punkt auf eine Gerade mit seinem Fußpunkt.",
         {"Klicken Sie auf die Gerade.", "Klicken Sie auf den Punkt."},
         lot},
        {"Parallele durch einen Punkt",
         "Die Parallele zu einer Geraden durch einen Punkt.",
         {"Klicken Sie auf die Gerade.", "Klicken Sie auf den Punkt."},
         parallele},
        {"Umkreis eines Dreiecks",
         "Der Umkreis eines Dreiecks: sein Mittelpunkt ist der Schnittpunkt der "
         "Mittelsenkrechten.",
         dreieck, umkreis},
        {"Inkreis eines Dreiecks",
         "Der Inkreis eines Dreiecks: sein Mittelpunkt ist der Schnittpunkt der "
         "Winkelhalbierenden.",
         dreieck, inkreis},
        {"Schwerpunkt eines Dreiecks",
         "Die Seitenhalbierenden eines Dreiecks und ihr Schnittpunkt, der Schwerpunkt.", dreieck,
         schwerpunkt},
        {"Thaleskreis", "Der Kreis über einer Strecke als Durchmesser (Thaleskreis).", strecke,
         thaleskreis},
    };
}

} // namespace

int main(int argc, char* argv[]) {
    if (!build::startGenerator(argc, argv, "OUTDIR")) return 2;
    ensureObjectReaders();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    // Each macro is built in a fresh group and then given its name, description and prompts, all
    // converted from UTF-8 to Windows-1252. prepareMacro runs after all of these are set and
    // before the file is written as NAME.mak.
    for (const Macro& m : macros()) {
        TGeoKomplex geo;
        m.build(geo);
        geo.MacroName = toWindows1252(QString::fromUtf8(m.name));
        geo.MacroDescription = {toWindows1252(QString::fromUtf8(m.description))};
        for (const char* step : m.steps)
            geo.MacroSteps << toWindows1252(QString::fromUtf8(step));
        prepareMacro(geo);
        const QString path = QDir(dir).filePath(QString::fromUtf8(m.name) + ".mak");
        // The first macro that cannot be written ends the run with exit code 1, and later macros
        // are not written.
        if (!writeMacroFile(path, geo)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
