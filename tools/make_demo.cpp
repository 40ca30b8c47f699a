// Builds the demo worksheet data/demo.pyn through the object interface: one of every shape,
// a construction, graphs, a page of texts on every ruling with fractions whose answers
// belong to the solution sheet and a page of formula text, so that `make run` opens
// something to look at and try.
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
#include "platform/windows1252.h"
#include "shapes/bezier.h"
#include "shapes/circle.h"
#include "shapes/hilfslinie.h"
#include "shapes/line.h"
#include "shapes/punkt.h"
#include "text/fedit.h"
#include "text/ftext.h"
#include "text/text.h"

#include <QGuiApplication>

#include <cstdio>

using namespace papyrin;

namespace {

using build::add;
using build::bisector;
using build::place;
using build::vertex;

void colours(TRechteck& r, int32_t pen, int32_t fill, uint8_t style) {
    r.PenColor = pen;
    r.PenWidth = 0.5;
    r.FillColor = fill;
    r.FillStyle = style;
    r.BkMode = 1;
}

void shapes(TSeite& page) {
    auto& rect = add(page, std::make_unique<TRechteck>());
    rect.SetBounds(2.5, 3, 5, 3);
    colours(rect, 0x800000, 0xF0D0A0, 0);
    auto& rounded = add(page, std::make_unique<TRechteck>());
    rounded.SetBounds(8.5, 3, 5, 3);
    colours(rounded, 0x006000, 0x00A000, 7);
    rounded.Rounded = true;
    rounded.CornerFactor = 0.25;
    auto& ellipse = add(page, std::make_unique<Toval>());
    ellipse.SetBounds(14.5, 3, 4.5, 3);
    colours(ellipse, 0x000080, 0xA0A0FF, 4);
    ellipse.ShowCentre = ellipse.ShowFoci = true;

    auto& sector = add(page, std::make_unique<Toval>());
    sector.SetBounds(2.5, 7.5, 4, 4);
    colours(sector, 0, 0x40C0FF, 0);
    sector.OvalKind = Sector;
    sector.StartAngle = 300;
    sector.EndAngle = 3300;
    auto& circle = add(page, std::make_unique<TCircle>());
    circle.SetBounds(8.5, 7.5, 4, 4);
    colours(circle, 0xC00000, 0, 1);
    circle.ShowCentre = true;
    auto& arc = add(page, std::make_unique<TCircle>());
    arc.SetBounds(14.5, 7.5, 4, 4);
    colours(arc, 0x0000C0, 0, 1);
    arc.OvalKind = Arc;
    arc.EndAngle = 2700;
    arc.PenWidth = 1;
}

void lines(TSeite& page) {
    for (uint8_t style = 0; style < 3; ++style) {
        auto& l = add(page, std::make_unique<TLine>());
        l.SetBounds(2.5, 13.5 + style * 1.2, 7, 0);
        l.PenColor = 0;
        l.PenWidth = 0.4;
        l.ArrowAtEnd = true;
        l.ArrowAtStart = style == 2;
        l.ArrowStyle = style;
        l.ArrowLength = 0.5;
        l.SetArrowAngle(40);
    }
    auto& dashed = add(page, std::make_unique<TLine>());
    dashed.SetBounds(2.5, 17.2, 7, -0.8);
    dashed.PenStyle = 1;
    dashed.ArrowAtEnd = dashed.ArrowAtStart = false;
    auto& guide = add(page, std::make_unique<THilfslinie>());
    guide.Place(true, 19);
    const uint8_t shapes[3] = {CrossPoint, CirclePoint, FilledPoint};
    for (int i = 0; i < 3; ++i) {
        auto& p = add(page, std::make_unique<TPunkt>(11.5 + i * 1.5, 14.5));
        p.PointShape = shapes[i];
        p.SetBounds(p.CentreX() - 0.15, p.CentreY() - 0.15, 0.3, 0.3);
        p.PenColor = 0x0000A0;
        p.PenWidth = 0.4;
    }
}

void figures(TSeite& page) {
    auto& poly = add(page, std::make_unique<TPoly>());
    poly.Vertices = {{0, 3}, {2, 0}, {4, 2}, {6, 0}, {5, 4}, {1, 4.5}};
    poly.Closed = true;
    poly.SetX(2.5);
    poly.SetY(20.5);
    poly.FitVerticesFromFirst();
    colours(poly, 0x004080, 0x80FFFF, 0);
    auto& curve = add(page, std::make_unique<TBezier>());
    curve.Vertices = {{0, 2}, {2, 0}, {4, 3}, {6, 0.5}, {7.5, 2.5}};
    curve.SetX(11);
    curve.SetY(21);
    curve.FitVerticesFromFirst();
    colours(curve, 0x8000C0, 0, 1);
    curve.PenWidth = 0.8;
}

// A triangle with the centre of its circumcircle, an angle and a side measured.
std::unique_ptr<TSeite> construction() {
    auto page = std::make_unique<TSeite>();
    auto& geo = add(*page, std::make_unique<TGeoKomplex>());
    TPunkt& a = vertex(geo, 4, 18, "A");
    TPunkt& b = vertex(geo, 15, 19, "B");
    TPunkt& c = vertex(geo, 8, 9, "C");
    auto& ab = add(geo, std::make_unique<TLineAB>(a, b));
    add(geo, std::make_unique<TLineAB>(b, c));
    auto& ca = add(geo, std::make_unique<TLineAB>(a, c));
    for (auto* side : {&ab, &ca})
        side->PenWidth = 0.4;
    TLineAB& s1 = bisector(geo, a, b);
    TLineAB& s2 = bisector(geo, b, c);
    auto& m = add(geo, std::make_unique<TPunktAB>(s1, s2, QPointF(10, 14)));
    m.PointShape = FilledPoint;
    m.PenColor = 0x0000C0;
    add(geo, std::make_unique<ttextA>(&m, "M"));
    auto& circle = add(geo, std::make_unique<TCircleAB>(m, a));
    circle.PenColor = 0x0000C0;
    circle.PenWidth = 0.4;
    circle.FillStyle = 1;
    auto& angle = add(geo, std::make_unique<TCircleGH>(ab, ca, 1.5));
    angle.PenColor = 0x008000;
    angle.PenWidth = 0.4;
    auto& alpha = add(geo, std::make_unique<ttextA>(&angle, "a"));
    alpha.FontName = "Symbol"; // the Greek alpha
    alpha.ClearCaches();
    alpha.AutoFit = true;
    alpha.FitBox();
    alpha.Recompute();
    add(geo, std::make_unique<tmess>(ab));
    geo.RecalcBounds();
    return page;
}

// A page of graphs: a parabola with a tangent and the area under it, a value table, and
// a sine whose axes are labelled in decimals.
std::unique_ptr<TSeite> graphPage() {
    auto page = std::make_unique<TSeite>();
    auto& parabola = add(*page, std::make_unique<TGraf>());
    parabola.XMin = -3, parabola.XMax = 3, parabola.YMin = -3, parabola.YMax = 9;
    parabola.PlotWidth = 12, parabola.PlotHeight = 12;
    parabola.AddItem("F(0..2:y=x^2|y=0)");
    static_cast<TPoly*>(parabola.ItemObject(0))->FillColor = 0xFFE0B0;
    parabola.AddItem("y=x^2;[-3;3]");
    parabola.AddItem("L(-1;-3;3;5)");
    parabola.AddItem("Tab(-2;4;-1;1;1;1;2;4)", build::valueTableObjects(4));
    parabola.RebuildGraph();
    parabola.SetX(3);
    parabola.SetY(2.5);
    auto& sine = add(*page, std::make_unique<TGraf>());
    sine.XMin = -6.4, sine.XMax = 6.4, sine.YMin = -1.5, sine.YMax = 1.5;
    sine.PlotWidth = 16, sine.PlotHeight = 6;
    sine.AddItem("y=sin(x);[-6,4;6,4]");
    sine.RebuildGraph();
    sine.SetX(2.5);
    sine.SetY(17.5);
    return page;
}

// A text at a place of the page, wrapped to a width when one is given.
ttext& text(TKomplex& page, double x, double y, double width, const char* utf8,
            uint8_t ruling = RulingPlain, double size = 12, const char* face = "Arial") {
    auto& t = add(page, std::make_unique<ttext>());
    t.FontName = face;
    t.Ruling = ruling;
    t.SetSize(size);
    t.SetPlainText(toWindows1252(QString::fromUtf8(utf8)));
    return place(t, x, y, width);
}

// Gives the characters of the first occurrence of a word a style of their own.
void styleWord(ttext& t, const QByteArray& word, uint8_t style) {
    const int at = int(t.PlainText(false).indexOf(word));
    for (int i = at; at >= 0 && i < at + int(word.size()); ++i)
        t.Chars[size_t(i)].CharFont = TextCharFont{t.PenColor, style, t.FontName};
}

// Makes the characters of the first occurrence of a word after `from` a gap: a writing
// line on the task sheet, the word itself on the solution sheet.
void gapWord(ttext& t, const QByteArray& word, int from = 0) {
    QByteArray typed; // paragraph breaks included, one character each
    for (const TcharWithAttr& c : t.Chars)
        typed.append(static_cast<char>(c.Ch));
    const int at = int(typed.indexOf(word, from));
    for (int i = at; at >= 0 && i < at + int(word.size()); ++i)
        t.Chars[size_t(i)].Gap = true;
}

// Raises (up) or lowers a character by the text's superscript or subscript shift.
void shiftChar(ttext& t, int index, bool up) {
    TcharWithAttr& c = t.Chars[size_t(index)];
    c.Shift = c.Size * 0.035 * (up ? t.SuperShift : t.SubShift);
}

// Fractions to work out, each answer in red beside its task and marked as solution, and a
// sentence whose number is a gap.
void fractionTasks(TSeite& page) {
    const struct {
        double y;
        const char* task;
        const char* answer;
    } rows[] = {{23, "1/2 + 1/4 =", "3/4"}, {24.2, "2/3 von 9 =", "6"}};
    for (const auto& row : rows) {
        text(page, 2, row.y, 0, row.task, RulingPlain, 16);
        auto& answer = text(page, 6, row.y, 0, row.answer, RulingPlain, 16);
        answer.PenColor = 0x0000FF; // red
        answer.IsSolution = true;
    }
    auto& sentence =
        text(page, 2, 25.6, 17, "Ein Viertel von 20 ist 5.", RulingSchoolLowerBand, 18, "Norda DS");
    gapWord(sentence, "5", 20);
}

// A page of texts: a heading, a paragraph with bold and underlined words, one text on
// every kind of ruling and a formula with a fraction, powers and indices.
std::unique_ptr<TSeite> textPage() {
    auto page = std::make_unique<TSeite>();
    auto& heading = text(*page, 2, 2, 0, "Arbeitsblatt: Schreiben und Rechnen", RulingPlain, 20);
    heading.FontStyle = 1;
    heading.ClearCaches();
    heading.FitBox();
    auto& paragraph = text(*page, 2, 3.3, 17,
                           "Lies den Text genau. Schreibe die Wörter sauber in die Linien und "
                           "rechne die Aufgaben in den Kästchen. Wichtig: Unterstreiche jedes "
                           "Ergebnis.");
    styleWord(paragraph, "genau", 1);
    styleWord(paragraph, "Wichtig", 1);
    styleWord(paragraph, "Unterstreiche", 4);
    text(*page, 2, 5.5, 0, "Ohne Lineatur: Der Igel schläft im Laub.", RulingPlain, 14);
    // School rulings fill their whole box, two lines of writing here.
    // The school faces, as the program's text templates use them.
    text(*page, 2, 7, 17, "Schulschrift mit zwei Bändern", RulingSchoolTwoBands, 18, "Norda LA")
        .SetHeight(1.9);
    text(*page, 2, 9.5, 17, "Nur das untere Band", RulingSchoolLowerBandDotted, 18, "Norda DS")
        .SetHeight(1.9);
    text(*page, 2, 12, 10, "Karos: Notizen im Rechenheft", RulingCells);
    // The results are gaps: the task sheet leaves their cells empty.
    auto& sums = text(*page, 2, 14.5, 10, "12 + 34 = 46\r7 * 8 = 56", RulingDigitCells);
    gapWord(sums, "46");
    gapWord(sums, "56");
    text(*page, 2, 17.5, 10, "Alles in Karos: Hallo, Welt!", RulingAllCells);
    // x² + y² = r², a₁ + a₂ and three quarters as a raised 3 over a lowered 4.
    auto& formula =
        text(*page, 2, 21, 0, "x2 + y2 = r2,   a1 + a2 = s,   3/4 von 20 = 15", RulingPlain, 16);
    for (int i : {1, 6, 11})
        shiftChar(formula, i, true);
    for (int i : {17, 22})
        shiftChar(formula, i, false);
    shiftChar(formula, 31, true);
    shiftChar(formula, 33, false);
    formula.ClearCaches();
    formula.FitBox();
    fractionTasks(*page);
    return page;
}

// Formula text written through the formula editor's own keys, as a teacher types it.
struct FormulaTyping {
    TFedit editor;
    // Types the characters from that cell on.
    void at(int column, int row, const char* keys) {
        editor.setCursor({column, row});
        for (const char* k = keys; *k; ++k)
            editor.key(0, false, false, uint8_t(*k));
    }
    // A key of a special set: the function key first, then the key itself.
    void fromSet(int fkey, int column, int row, char key) {
        editor.setCursor({column, row});
        editor.key(Qt::Key_F2 + (fkey - 2), false, false);
        editor.key(0, false, false, uint8_t(key));
    }
};

// A page of formulas on half-line rows: a fraction, powers, indices, a root, Greek letters
// of the F2 set and a relation of the F3 set.
std::unique_ptr<TSeite> formulaPage() {
    FormulaTyping f;
    f.editor.X = document().MarginLeft;
    f.editor.Y = document().MarginTop;
    // Each line a block of three half rows around its base row (rows 1, 4, 7, ...).
    f.at(1, 1, "Formeln auf halben Zeilen");
    // A fraction: the numerator underlined on the row above, the denominator below.
    f.editor.CurrentAttributes = FormulaAttr::Underline;
    f.at(1, 6, "a + b");
    f.editor.CurrentAttributes = 0;
    f.at(1, 8, "c - d");
    f.at(7, 7, "= x");
    // Powers and indices in the rows above and below their line.
    f.at(1, 13, "x  + y  = r");
    for (int column : {2, 7, 12})
        f.at(column, 12, "2");
    f.at(1, 19, "a  + a  = s");
    for (const auto& [column, digit] : {std::pair{2, "1"}, std::pair{7, "2"}})
        f.at(column, 20, digit);
    // A root: its bar two half rows above the radicand.
    f.at(2, 23, "___");
    f.at(1, 25, "V169 = 13");
    // Greek letters: alpha, beta and gamma of the triangle's angles.
    f.fromSet(2, 1, 31, 'a');
    f.at(2, 31, " + ");
    f.fromSet(2, 5, 31, 'b');
    f.at(6, 31, " + ");
    f.fromSet(2, 9, 31, 'g');
    f.at(10, 31, " = 180");
    // A relation of the F3 set between two terms.
    f.at(1, 37, "3x ");
    f.fromSet(3, 4, 37, '<');
    f.at(5, 37, " 12");
    auto page = std::make_unique<TSeite>();
    page->Add(f.editor.toText());
    return page;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!build::startGenerator(argc, argv, "OUT.pyn")) return 2;
    auto page = std::make_unique<TSeite>();
    shapes(*page);
    lines(*page);
    figures(*page);
    document().PageList.clear();
    document().PageList.push_back(std::move(page));
    document().PageList.push_back(construction());
    document().PageList.push_back(graphPage());
    document().PageList.push_back(textPage());
    document().PageList.push_back(formulaPage());
    return SaveDocument(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
