// Builds the libraries that ship with the program, "Arbeitsblaetter.pyb" (worksheets of
// the classes 5 to 10, each with its solution) and "Bausteine.pyb" (building blocks to
// drop into a sheet), with their documents beside them, through the object interface, so
// that they stay valid files when the objects change.
#include "build_helpers.h"
#include "constructions/circle_ab.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "constructions/text_a.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "graphs/graf.h"
#include "library/library_file.h"
#include "platform/windows1252.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <QDir>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace papyrin;

namespace {

using build::add;
using build::bisector;
using build::place;
using build::vertex;

constexpr int32_t Red = 0x0000C0;
constexpr int32_t Blue = 0x800000;

// Turns a UTF-8 literal from this source into the Windows-1252 bytes that the objects and library
// entries store. Umlauts such as the one in "Lösung" come out as single bytes.
QByteArray latin(const char* utf8) {
    return toWindows1252(QString::fromUtf8(utf8));
}

// Adds a text object to the page and places it at (x, y) with the given box width. It returns the
// object so callers can chain SetHeight. Ruling, colour and size are set before the text itself,
// and place() comes last. Headings and short labels pass a width of 0.
ttext& text(TKomplex& page, double x, double y, double width, const char* utf8,
            uint8_t ruling = RulingPlain, double size = 12, int32_t colour = 0) {
    auto& t = add(page, std::make_unique<ttext>());
    t.Ruling = ruling;
    t.PenColor = colour;
    t.SetSize(size);
    t.SetPlainText(latin(utf8));
    return place(t, x, y, width);
}

// Writes the title at size 18 in the top-left corner. On solution pages only, it also writes a red
// "Lösung" further right.
void heading(TKomplex& page, const char* title, bool solution) {
    auto& h = text(page, 2, 2, 0, title, RulingPlain, 18);
    h.FontStyle = 1;
    // After FontStyle changes, the caches are cleared and only then does FitBox run. The box is
    // then fitted to the restyled text instead of keeping the size text() gave it.
    h.ClearCaches();
    h.FitBox();
    if (solution) text(page, 15.5, 2.2, 0, "Lösung", RulingPlain, 14, Red);
}

// Adds a line from (x, y) that spans w by h. The angle and clock sheets pass negative extents for
// lines that run left or up. Both arrows are switched off, and callers turn them on where they
// need them.
TLine& line(TKomplex& page, double x, double y, double w, double h, double width = 0.3,
            int32_t colour = 0) {
    auto& l = add(page, std::make_unique<TLine>());
    l.SetBounds(x, y, w, h);
    l.PenWidth = width;
    l.PenColor = colour;
    l.ArrowAtEnd = l.ArrowAtStart = false;
    return l;
}

// Adds a rectangle with pen width 0.3. A negative fill, which is the default -1, leaves the fill
// colour and style as the object starts. Any fill from 0 up sets that colour with FillStyle 0.
TRechteck& rect(TKomplex& page, double x, double y, double w, double h, int32_t fill = -1) {
    auto& r = add(page, std::make_unique<TRechteck>());
    r.SetBounds(x, y, w, h);
    r.PenWidth = 0.3;
    if (fill >= 0) {
        r.FillColor = fill;
        r.FillStyle = 0;
    }
    return r;
}

// Adds a sector of the circle of diameter d whose bounding square starts at (x, y). Angles are in
// tenths of a degree: fractions() uses 0 to 900 for a quarter, and protractor() uses 0 to 1800 for
// a half. A negative fill selects FillStyle 1, the same style circle() gives its unfilled circle.
Toval& sector(TKomplex& page, double x, double y, double d, int32_t from, int32_t to,
              int32_t fill) {
    auto& s = add(page, std::make_unique<Toval>());
    s.SetBounds(x, y, d, d);
    s.OvalKind = Sector;
    s.StartAngle = from;
    s.EndAngle = to;
    s.PenWidth = 0.3;
    s.FillColor = fill;
    s.FillStyle = fill >= 0 ? 0 : 1;
    return s;
}

TCircle& circle(TKomplex& page, double x, double y, double d) {
    auto& c = add(page, std::make_unique<TCircle>());
    c.SetBounds(x, y, d, d);
    c.PenWidth = 0.4;
    c.FillStyle = 1;
    return c;
}

using PageMaker = std::function<void(TSeite&, bool solution)>;

// --- worksheets ---------------------------------------------------------------------

void writtenArithmetic(TSeite& p, bool solution) {
    heading(p, "Schriftliches Rechnen im Karo", solution);
    text(p, 2, 3.5, 17, "Rechne schriftlich untereinander. Schreibe jede Ziffer in ein Kästchen.");
    // Each sum is one text whose rows are split by \r under the digit-cell ruling. The solution
    // only adds the result row (347 + 285 = 632, 913 - 476 = 437) and turns the text red.
    // SetHeight runs after place() and makes room for the rows.
    text(p, 2, 5, 8, solution ? "  347\r+ 285\r= 632" : "  347\r+ 285\r=", RulingDigitCells, 14,
         solution ? Red : 0)
        .SetHeight(4);
    text(p, 11, 5, 8, solution ? "  913\r- 476\r= 437" : "  913\r- 476\r=", RulingDigitCells, 14,
         solution ? Red : 0)
        .SetHeight(4);
    // The product is worked as the partial products 24 (24 × 1, one place further left) and 72 (24
    // × 3), whose sum is 312. The task page shows just the problem.
    text(p, 2, 10.5, 17, solution ? "  24 * 13\r  24\r  72\r 312" : "  24 * 13", RulingAllCells, 14,
         solution ? Red : 0)
        .SetHeight(6);
}

void schoolRulings(TSeite& p, bool solution) {
    heading(p, "Schreiben in der Lineatur", solution);
    text(p, 2, 3.5, 17, "Schreibe die Wörter sauber in die Lineatur ab.");
    // The task version ends in "  ..." after the model words. The solution shows the words alone,
    // in blue.
    const char* words = solution ? "Igel Apfel Baum Sonne" : "Igel Apfel Baum Sonne  ...";
    const uint8_t rulings[] = {RulingSchoolTwoBands, RulingSchoolLowerBand, RulingSchoolBaseLine,
                               RulingSchoolTwoBandsDotted};
    // The four rulings go in rows 3 apart, at y = 5, 8, 11 and 14, and each row is 1.9 high.
    double y = 5;
    for (uint8_t ruling : rulings) {
        text(p, 2, y, 17, words, ruling, 18, solution ? Blue : 0).SetHeight(1.9);
        y += 3;
    }
}

void fractions(TSeite& p, bool solution) {
    heading(p, "Brüche", solution);
    text(p, 2, 3.5, 17, "Welcher Bruchteil des Kreises ist gefärbt?");
    // Each circle is drawn as two sectors: a coloured one from 0 to 3600 / n and an unfilled one
    // for the rest. For n = 3 that is 0 to 1200 coloured and 1200 to 3600 empty, one third. The
    // circles sit 6 apart at x = 2, 8 and 14.
    for (int i = 0; i < 3; ++i) {
        const int parts[] = {4, 3, 8};
        const double x = 2 + i * 6;
        sector(p, x, 5, 4, 0, 3600 / parts[i], 0x40C0FF);
        sector(p, x, 5, 4, 3600 / parts[i], 3600, -1);
        const char* answers[] = {"1/4", "1/3", "1/8"};
        // The answer sits 1.2 to the right of the circle's left edge, below the circle, whose
        // bottom is at y = 9.
        text(p, x + 1.2, 9.5, 0, solution ? answers[i] : "____", RulingPlain, 14,
             solution ? Red : 0);
    }
    text(p, 2, 12, 17, "Kürze so weit wie möglich:");
    text(p, 2, 13.5, 17,
         solution ? "6/8 = 3/4     10/15 = 2/3     12/16 = 3/4"
                  : "6/8 =         10/15 =         12/16 =",
         RulingPlain, 14, solution ? Red : 0);
}

void fractionsPage2(TSeite& p, bool solution) {
    heading(p, "Brüche (Seite 2)", solution);
    text(p, 2, 3.5, 17, "Färbe den angegebenen Bruchteil des Streifens.");
    // Each strip is 12 long and cut into parts[row] cells of width 12 / parts. For 2/5 that gives
    // five cells of 2.4, and the solution colours the first two. The label strings are written out
    // separately and must stay in step with parts and filled.
    for (int row = 0; row < 3; ++row) {
        const int parts[] = {2, 5, 6};
        const int filled[] = {1, 2, 5};
        const double w = 12.0 / parts[row];
        // The label is placed 0.5 lower than the top of its strip.
        text(p, 2, 5.5 + row * 2.5, 0, row == 0 ? "1/2" : row == 1 ? "2/5" : "5/6");
        for (int i = 0; i < parts[row]; ++i)
            rect(p, 4 + i * w, 5 + row * 2.5, w, 1.5, solution && i < filled[row] ? 0x40C0FF : -1);
    }
}

void percentages(TSeite& p, bool solution) {
    heading(p, "Prozentrechnung", solution);
    text(p, 2, 3.5, 17,
         "Von 200 Schülerinnen und Schülern kommen 50 mit dem Rad, 30 zu Fuß und 120 mit dem "
         "Bus. Berechne die Anteile in Prozent und zeichne den Streifen.");
    const char* lines[] = {"Rad:  50 von 200 = ____ %", "Fuß:  30 von 200 = ____ %",
                           "Bus: 120 von 200 = ____ %"};
    const char* answers[] = {"Rad:  50 von 200 = 25 %", "Fuß:  30 von 200 = 15 %",
                             "Bus: 120 von 200 = 60 %"};
    for (int i = 0; i < 3; ++i)
        text(p, 2, 6 + i * 1.2, 0, solution ? answers[i] : lines[i], RulingPlain, 13,
             solution ? Red : 0);
    // The outline strip is 16 long for 200 pupils, so 1 unit stands for 12.5 pupils. The solution
    // fills it left to right: 50 by bike gives 4 (x 2 to 6), 30 on foot gives 2.4 (6 to 8.4), and
    // 120 by bus gives 9.6 (8.4 to 18). The last part ends at the outline's right edge.
    rect(p, 2, 10.5, 16, 1.5);
    if (solution) {
        rect(p, 2, 10.5, 4, 1.5, 0x40C0FF);
        rect(p, 6, 10.5, 2.4, 1.5, 0x80FF80);
        rect(p, 8.4, 10.5, 9.6, 1.5, 0xFFC080);
    }
}

void angles(TSeite& p, bool solution) {
    heading(p, "Winkel messen", solution);
    text(p, 2, 3.5, 17, "Miss die Winkel mit dem Geodreieck und trage sie ein.");
    const int degrees[] = {40, 75, 130};
    for (int i = 0; i < 3; ++i) {
        // Each angle has its vertex at (x, 10), a horizontal leg 4 long, and a second leg 4 long
        // at the given angle. The y extent is negated because page y grows downward, so the leg
        // rises: for 40° it ends about 3.06 to the right and 2.57 up.
        const double x = 3 + i * 6, y = 10;
        const double a = degrees[i] * M_PI / 180;
        line(p, x, y, 4, 0, 0.4);
        line(p, x, y, 4 * std::cos(a), -4 * std::sin(a), 0.4);
        // The arc is a TCircle with OvalKind Arc, drawn in the square of side 2 around the vertex.
        // Its end angle is the degree value times ten, because angles here are in tenths of a
        // degree.
        auto& arc = add(p, std::make_unique<TCircle>());
        arc.SetBounds(x - 1, y - 1, 2, 2);
        arc.OvalKind = Arc;
        arc.StartAngle = 0;
        arc.EndAngle = degrees[i] * 10;
        arc.PenColor = 0x008000;
        // The solution keeps the task's leading "  = ", so both versions start alike.
        const QByteArray answer = "  = " + QByteArray::number(degrees[i]) + "°";
        text(p, x, y + 0.8, 0, solution ? answer.constData() : "  = ____", RulingPlain, 13,
             solution ? Red : 0);
    }
}

void linearFunctions(TSeite& p, bool solution) {
    heading(p, "Lineare Funktionen", solution);
    text(p, 2, 3.5, 17,
         "Zeichne die Graphen von f(x) = 2x - 1 und g(x) = -0,5x + 3. Lies den Schnittpunkt ab.");
    auto& g = add(p, std::make_unique<TGraf>());
    // The graph spans x from -4 to 4 and y from -4 to 6 on a 10 by 12 plot. Only the solution adds
    // the two function items. RebuildGraph runs after the ranges and items are set, and before
    // SetX and SetY place the graph.
    g.XMin = -4, g.XMax = 4, g.YMin = -4, g.YMax = 6;
    g.PlotWidth = 10, g.PlotHeight = 12;
    if (solution) {
        g.AddItem("y=2*x-1;[-4;4]");
        g.AddItem("y=-0,5*x+3;[-4;4]");
    }
    g.RebuildGraph();
    g.SetX(4);
    g.SetY(5.5);
    // The lines meet where 2x - 1 = -0.5x + 3. That gives 2.5x = 4, so x = 1.6 and y = 2.2.
    text(p, 2, 19, 17, solution ? "Schnittpunkt S(1,6 | 2,2)" : "Schnittpunkt S( ____ | ____ )",
         RulingPlain, 13, solution ? Red : 0);
}

void parabola(TSeite& p, bool solution) {
    heading(p, "Die Normalparabel", solution);
    text(p, 2, 3.5, 17, "Fülle die Wertetabelle für y = x² aus und zeichne die Parabel.");
    auto& g = add(p, std::make_unique<TGraf>());
    g.XMin = -3, g.XMax = 3, g.YMin = -1, g.YMax = 9;
    g.PlotWidth = 10, g.PlotHeight = 12;
    if (solution) {
        g.AddItem("y=x^2;[-3;3]");
        // The table item lists x;y pairs for x = -2 to 2, five points in all. This matches the 5
        // passed to valueTableObjects and the table row printed below.
        g.AddItem("Tab(-2;4;-1;1;0;0;1;1;2;4)", build::valueTableObjects(5));
    }
    g.RebuildGraph();
    g.SetX(4);
    g.SetY(5);
    text(p, 2, 18.5, 17, "x | -2 | -1 | 0 | 1 | 2", RulingPlain, 13);
    text(p, 2, 19.5, 17, solution ? "y |  4 |  1 | 0 | 1 | 4" : "y |    |    |   |   |",
         RulingPlain, 13, solution ? Red : 0);
}

void circumcircle(TSeite& p, bool solution) {
    heading(p, "Der Umkreis eines Dreiecks", solution);
    text(p, 2, 3.5, 17,
         "Konstruiere die Mittelsenkrechten des Dreiecks ABC. Ihr Schnittpunkt M ist der "
         "Mittelpunkt des Umkreises. Zeichne den Umkreis.");
    auto& geo = add(p, std::make_unique<TGeoKomplex>());
    // The free vertices are A(4 | 20), B(15 | 21) and C(8 | 11), and the three sides are lines
    // between them inside the construction group.
    TPunkt& a = vertex(geo, 4, 20, "A");
    TPunkt& b = vertex(geo, 15, 21, "B");
    TPunkt& c = vertex(geo, 8, 11, "C");
    add(geo, std::make_unique<TLineAB>(a, b)).PenWidth = 0.4;
    add(geo, std::make_unique<TLineAB>(b, c)).PenWidth = 0.4;
    add(geo, std::make_unique<TLineAB>(a, c)).PenWidth = 0.4;
    if (solution) {
        // Two of the three perpendicular bisectors are enough to find M. The position handed to
        // TPunktAB, (10 | 16), lies near the actual intersection, which works out at about (9.8 |
        // 17.2).
        TLineAB& s1 = bisector(geo, a, b);
        TLineAB& s2 = bisector(geo, b, c);
        auto& m = add(geo, std::make_unique<TPunktAB>(s1, s2, QPointF(10, 16)));
        m.PointShape = FilledPoint;
        m.PenColor = Red;
        add(geo, std::make_unique<ttextA>(&m, "M"));
        // The circle is centred on M and passes through A. Its radius is MA, which equals MB and
        // MC.
        auto& k = add(geo, std::make_unique<TCircleAB>(m, a));
        k.PenColor = Red;
        k.PenWidth = 0.4;
        k.FillStyle = 1;
    }
    // RecalcBounds runs once, after every object has been added to the group.
    geo.RecalcBounds();
}

// --- building blocks ----------------------------------------------------------------

void numberLine(TSeite& p, bool) {
    // The axis runs 16 from x = 2 and has an arrow at its end. Eleven ticks stand 1.4 apart, from
    // x = 2.5 to 16.5. Tick i is labelled i × 10, so the labels run from 0 to 100.
    auto& axis = line(p, 2, 3, 16, 0, 0.4);
    axis.ArrowAtEnd = true;
    axis.ArrowLength = 0.4;
    for (int i = 0; i <= 10; ++i) {
        line(p, 2.5 + i * 1.4, 2.7, 0, 0.6);
        text(p, 2.3 + i * 1.4, 3.5, 0, QByteArray::number(i * 10).constData(), RulingPlain, 10);
    }
}

void coordinateSystem(TSeite& p, bool) {
    // An empty graph from -5 to 5 on both axes on a 10 by 10 plot. It is rebuilt before it is
    // positioned, as on the function sheets.
    auto& g = add(p, std::make_unique<TGraf>());
    g.XMin = -5, g.XMax = 5, g.YMin = -5, g.YMax = 5;
    g.PlotWidth = 10, g.PlotHeight = 10;
    g.RebuildGraph();
    g.SetX(2);
    g.SetY(2);
}

void squaredField(TSeite& p, bool) {
    // A text holding a single space with RulingCells gives a 10 by 6 field of cells with nothing
    // written in it.
    text(p, 2, 2, 10, " ", RulingCells).SetHeight(6);
}

void tableGrid(TSeite& p, bool) {
    // Four rows by four columns of 3 by 1 cells. Only row 0, the header, is filled grey.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rect(p, 2 + c * 3, 2 + r * 1, 3, 1, r == 0 ? 0xE0E0E0 : -1);
}

void clockFace(TSeite& p, bool) {
    // The circle's square starts at (2, 2) with side 6, so its centre is (5, 5) and its radius 3.
    // Each hour tick starts at radius 2.9 and points inward. Hours 0, 3, 6 and 9 get length 0.6,
    // the others 0.3. Hour 0 lands at the top because x uses sin and y subtracts cos.
    circle(p, 2, 2, 6);
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6, len = h % 3 == 0 ? 0.6 : 0.3;
        line(p, 5 + 2.9 * std::sin(a), 5 - 2.9 * std::cos(a), -len * std::sin(a), len * std::cos(a),
             0.4);
    }
    // The hands are a longer, thinner one straight up and a shorter, thicker one to the right.
    line(p, 5, 5, 0, -2.3, 0.6);
    line(p, 5, 5, 1.5, 0, 0.8);
}

void protractor(TSeite& p, bool) {
    auto& half = add(p, std::make_unique<Toval>());
    // A Segment from 0 to 1800 tenths of a degree on the 10 by 10 square at (2, 2) gives the upper
    // half around (7, 7) with radius 5. Ticks every 10° run inward from the rim; multiples of 30°
    // are 0.8 long, the rest 0.4.
    half.SetBounds(2, 2, 10, 10);
    half.OvalKind = Segment;
    half.StartAngle = 0;
    half.EndAngle = 1800;
    half.PenWidth = 0.3;
    for (int d = 0; d <= 180; d += 10) {
        const double a = d * M_PI / 180, len = d % 30 == 0 ? 0.8 : 0.4;
        line(p, 7 + 5 * std::cos(a), 7 - 5 * std::sin(a), -len * std::cos(a), len * std::sin(a));
    }
}

void fractionCircles(TSeite& p, bool) {
    const int parts[] = {2, 3, 4, 6};
    // Four circles stand 4.5 apart, cut into 2, 3, 4 and 6 sectors of 3600 / n each, so 600 for
    // sixths. Only sector 0 is coloured. The others get fill 0xFFFFFF instead of a negative value,
    // so they take FillStyle 0 with that colour.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < parts[i]; ++k)
            sector(p, 2 + i * 4.5, 2, 4, k * 3600 / parts[i], (k + 1) * 3600 / parts[i],
                   k == 0 ? 0x40C0FF : 0xFFFFFF);
}

void fractionBars(TSeite& p, bool) {
    // Row r is split into r + 2 parts, from halves to fifths, each 12 / parts wide. Row 0 cells
    // are 6 wide and row 3 cells 2.4. Only the first cell of each row is filled.
    for (int row = 0; row < 4; ++row) {
        const int parts = row + 2;
        for (int i = 0; i < parts; ++i)
            rect(p, 2 + i * 12.0 / parts, 2 + row * 1.2, 12.0 / parts, 1, i == 0 ? 0x80FF80 : -1);
    }
}

// Returns a page maker for one ruling. The ruling is captured by value, so each of the four
// writing-line blocks keeps its own.
PageMaker writingLine(uint8_t ruling) {
    return [ruling](TSeite& p, bool) { text(p, 2, 2, 17, "Aa Bb Cc", ruling, 18).SetHeight(1.9); };
}

void speechBubble(TSeite& p, bool) {
    // The bubble is a rounded rectangle from (2, 2) to (10, 6), filled white.
    auto& r = rect(p, 2, 2, 8, 4, 0xFFFFFF);
    r.Rounded = true;
    r.CornerFactor = 0.3;
    auto& tail = add(p, std::make_unique<TPoly>());
    tail.Vertices = {{0, 0}, {1.5, 0}, {-0.5, 2}};
    tail.Closed = true;
    // The tail is placed at (4, 5.9), 0.1 above the bubble's lower edge at 6, so the two shapes
    // overlap there.
    tail.SetX(4);
    tail.SetY(5.9);
    tail.FitVerticesFromFirst();
    tail.PenWidth = 0.3;
    tail.FillColor = 0xFFFFFF;
    tail.FillStyle = 0;
}

void arrowSet(TSeite& p, bool) {
    // Three single-headed arrows use ArrowStyle 0, 1 and 2 at y = 2, 3.2 and 4.4, each with length
    // 0.5 and angle 40. One more arrow with heads at both ends follows at y = 5.6.
    for (uint8_t style = 0; style < 3; ++style) {
        auto& l = line(p, 2, 2 + style * 1.2, 6, 0, 0.4);
        l.ArrowAtEnd = true;
        l.ArrowStyle = style;
        l.ArrowLength = 0.5;
        l.SetArrowAngle(40);
    }
    auto& both = line(p, 2, 5.6, 6, 0, 0.4);
    both.ArrowAtEnd = both.ArrowAtStart = true;
    both.ArrowLength = 0.5;
}

// --- files ----------------------------------------------------------------------------

bool writeDocument(const QString& file, const std::vector<PageMaker>& pages, bool solution) {
    // Builds the pages into the program's global document and saves that document. The page list
    // is cleared first; otherwise each file would also hold the pages of every file written before
    // it. Every maker gets the same solution flag, so one list of makers gives both the task and
    // the solution document.
    document().PageList.clear();
    for (const PageMaker& make : pages) {
        auto page = std::make_unique<TSeite>();
        make(*page, solution);
        document().PageList.push_back(std::move(page));
    }
    return SaveDocument(file);
}

// One library entry: the area it is filed under, its title and remark (UTF-8, converted with
// latin()), the file stem, and the makers for its pages in order.
struct Sheet {
    const char* area;
    const char* content;
    const char* remark;
    const char* file; // without extension; the solution adds "_Loesung"
    std::vector<PageMaker> pages;
};

bool writeLibrary(const QString& dir, const QString& name, const std::vector<Sheet>& sheets,
                  bool withSolutions) {
    Library lib;
    for (const Sheet& s : sheets) {
        // Names are built from the stem: "Brueche" gives "Brueche.pyn" and, with solutions,
        // "Brueche_Loesung.pyn". Without solutions the solution name stays empty.
        const QByteArray task = QByteArray(s.file) + ".pyn";
        const QByteArray solution = withSolutions ? QByteArray(s.file) + "_Loesung.pyn" : "";
        // The task document is written before its solution. The first failure returns false, and
        // any files already written stay in place.
        if (!writeDocument(dir + '/' + task, s.pages, false)) return false;
        if (withSolutions && !writeDocument(dir + '/' + solution, s.pages, true)) return false;
        // The entry stores bare file names without the directory; the documents are written into
        // the same directory as the library file.
        lib.area(latin(s.area))
            .entries.push_back(TInhalt{latin(s.content), latin(s.remark), task, solution});
    }
    return saveLibraryFile(dir + '/' + name, lib);
}

} // namespace

int main(int argc, char* argv[]) {
    // A false return from startGenerator ends the run with exit code 2. Otherwise argv[1] is taken
    // as the output directory.
    if (!build::startGenerator(argc, argv, "OUTDIR")) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    // Entries are written and added in table order. Brüche is the only sheet with two pages.
    const std::vector<Sheet> worksheets = {
        {"Klasse 5",
         "Schriftliches Rechnen",
         "Addieren, Subtrahieren und Multiplizieren im Karo",
         "Karorechnen",
         {writtenArithmetic}},
        {"Klasse 5",
         "Schreiben in der Lineatur",
         "Wörter in den Schullineaturen abschreiben",
         "Lineatur",
         {schoolRulings}},
        {"Klasse 6",
         "Brüche",
         "Bruchteile an Kreisen und Streifen, kürzen",
         "Brueche",
         {fractions, fractionsPage2}},
        {"Klasse 7",
         "Prozentrechnung",
         "Anteile in Prozent, Streifendiagramm",
         "Prozente",
         {percentages}},
        {"Klasse 7",
         "Winkel messen",
         "Geometrie: spitze und stumpfe Winkel mit dem Geodreieck",
         "Winkel",
         {angles}},
        {"Klasse 8",
         "Lineare Funktionen",
         "Graphen zeichnen, Schnittpunkt ablesen",
         "LineareFunktionen",
         {linearFunctions}},
        {"Klasse 9", "Die Normalparabel", "Parabel mit Wertetabelle", "Parabel", {parabola}},
        {"Klasse 10",
         "Der Umkreis eines Dreiecks",
         "Konstruktion mit Mittelsenkrechten",
         "Umkreis",
         {circumcircle}},
    };
    // Building blocks are written without solutions, and their makers ignore the flag.
    const std::vector<Sheet> blocks = {
        {"Mathematik", "Zahlenstrahl", "von 0 bis 100", "Zahlenstrahl", {numberLine}},
        {"Mathematik",
         "Koordinatensystem",
         "-5 bis 5 in beiden Richtungen",
         "Koordinatensystem",
         {coordinateSystem}},
        {"Mathematik", "Karofeld", "Rechenkästchen", "Karofeld", {squaredField}},
        {"Mathematik", "Tabellengitter", "vier Spalten, Kopfzeile grau", "Tabelle", {tableGrid}},
        {"Mathematik", "Zifferblatt", "Uhr zum Einzeichnen der Zeiger", "Uhr", {clockFace}},
        {"Mathematik", "Winkelmesser", "Halbkreis mit Skala", "Winkelmesser", {protractor}},
        {"Mathematik",
         "Bruchkreise",
         "Halbe, Drittel, Viertel, Sechstel",
         "Bruchkreise",
         {fractionCircles}},
        {"Mathematik", "Bruchstreifen", "Halbe bis Fünftel", "Bruchstreifen", {fractionBars}},
        {"Deutsch",
         "Schreiblinie mit zwei Bändern",
         "Schullineatur",
         "Lineatur2Baender",
         {writingLine(RulingSchoolTwoBands)}},
        {"Deutsch",
         "Schreiblinie mit unterem Band",
         "Schullineatur",
         "LineaturUnteresBand",
         {writingLine(RulingSchoolLowerBand)}},
        {"Deutsch",
         "Schreiblinie mit Grundlinie",
         "Schullineatur",
         "LineaturGrundlinie",
         {writingLine(RulingSchoolBaseLine)}},
        {"Deutsch",
         "Schreiblinie gepunktet",
         "Schullineatur mit gepunkteten Bändern",
         "LineaturGepunktet",
         {writingLine(RulingSchoolTwoBandsDotted)}},
        {"Allgemein", "Sprechblase", "mit Zipfel", "Sprechblase", {speechBubble}},
        {"Allgemein", "Pfeile", "offen, geschlossen, gefüllt und beidseitig", "Pfeile", {arrowSet}},
    };
    // The libraries are written one after the other. The && skips Bausteine.pyb when the
    // worksheets fail, and either failure gives exit code 1.
    const bool ok = writeLibrary(dir, "Arbeitsblaetter.pyb", worksheets, true) &&
                    writeLibrary(dir, "Bausteine.pyb", blocks, false);
    return ok ? 0 : 1;
}
