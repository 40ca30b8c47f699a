#pragma once
// The item strings of a graph, its master data: "y=TERM;[A;B]" (a curve), "L(X1;Y1;X2;Y2)"
// (a segment), "P(X/Y)" (a point), "F(A..B:y=F1|y=F2)" (the area between two curves) and
// "Tab(X1;Y1;…)" (a value table). Numbers are written in the general format with five
// significant digits and always with the decimal comma, whatever the desktop's locale:
// the area's bounds end at the first ".".
//
// The item commands of the graph dialog are here as well, so that the dialog only reads
// its fields and shows what these functions return.
#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace papyrin {

enum class ItemKind { Function, Line, Point, Area, Table, Unknown };

// The shown part of the plane.
struct PlotRanges {
    double XMin = 0, XMax = 10, YMin = 0, YMax = 10;
    bool containsX(double x) const { return x >= XMin && x <= XMax; }
    bool containsY(double y) const { return y >= YMin && y <= YMax; }
};

struct FunctionItem {
    QByteArray Term;
    double From = 0, To = 0;
};
struct LineItem {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
struct PointItem {
    double X = 0, Y = 0;
};
struct AreaItem {
    double From = 0, To = 0;
    QByteArray F1, F2;
};
using TablePairs = std::vector<std::pair<double, double>>;

ItemKind itemKind(const QByteArray& item);

// A number as items hold it, and read back (decimal comma or point).
QByteArray itemNumber(double value);
std::optional<double> readItemNumber(const QByteArray& text);

// Readers: nothing when the item is not of that kind or a number does not read.
std::optional<FunctionItem> parseFunctionItem(const QByteArray& item);
std::optional<LineItem> parseLineItem(const QByteArray& item);
std::optional<PointItem> parsePointItem(const QByteArray& item);
std::optional<AreaItem> parseAreaItem(const QByteArray& item);
// The pairs that read; an unpaired last number is left out.
TablePairs parseTableItem(const QByteArray& item);

QByteArray functionItem(const QByteArray& term, double from, double to);
QByteArray lineItem(const LineItem& line);
QByteArray pointItem(double x, double y);
QByteArray areaItem(double from, double to, const QByteArray& f1, const QByteArray& f2);
// Only the pairs inside the ranges; nothing when none is.
std::optional<QByteArray> tableItem(const TablePairs& rows, const PlotRanges& ranges);

// The terms of an item (one for a curve, two for an area, none otherwise).
std::vector<QByteArray> itemTerms(const QByteArray& item);

// --- Commands of the graph dialog -------------------------------------------------------

// A typed term with its blanks removed, and whether it compiles; errorPos is where the
// compiler stopped in the cleaned term.
struct PreparedTerm {
    QByteArray Term;
    bool Ok = false;
    int ErrorPos = 0;
};
PreparedTerm prepareTerm(const QString& typed);
QString termErrorText(); // "Fehler im Funktionsterm"

// The plot size a graph dialog's fields give; the message that refuses it, or empty.
// widthFailed tells which field to focus (the x length unit, else the y one).
QString checkPlotSize(const PlotRanges& ranges, double xUnit, double yUnit, bool* widthFailed);

// The tangent (normal) to the curve of the term at x0, cut to the ranges; nothing when the
// term does not compile or the curve has no value there.
std::optional<QByteArray> tangentItem(const QByteArray& term, double x0, const PlotRanges& r);
std::optional<QByteArray> normalItem(const QByteArray& term, double x0, const PlotRanges& r);
std::optional<QByteArray> curvePointItem(const QByteArray& term, double x0);
QByteArray verticalLineItem(double a, const PlotRanges& ranges);
// The area between the curves of two selected items (a line counts as the function it
// lies on), or between one and the x axis; the message when nothing usable is selected.
std::optional<QByteArray> areaBetween(const std::vector<QByteArray>& selected, double from,
                                      double to, QString* message);

} // namespace papyrin
