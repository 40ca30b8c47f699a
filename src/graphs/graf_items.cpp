/*
 * Reads and writes the item strings a graph is made of: functions "y=term;[from;to]", lines
 * "L(x1;y1;x2;y2)", points "P(x/y)", areas "F(from..to:y=f1|y=f2)" and value tables "Tab(x;y;…)".
 * Each parser first checks the kind from the first two characters, then walks the string field by
 * field. Each step searches from just past the separator the step before it found, and stops at
 * the first field that is missing or not a number. The remaining functions derive new items from a
 * term (tangent, normal, curve point, area between two selected items) or check a term or the plot
 * size for the dialogs.
 */
#include "graphs/graf_items.h"

#include "graphs/axis.h"
#include "graphs/term.h"
#include "platform/number_format.h"

#include <array>
#include <cmath>

namespace papyrin {
namespace {

// The text between the first `open` (from `from` on) and the next `close`.
std::optional<QByteArray> between(const QByteArray& s, qsizetype from, char close,
                                  qsizetype* end = nullptr) {
    // The text starts at from itself and runs up to the next close; the position of close goes
    // back through end so the caller can go on from just past it.
    const qsizetype at = s.indexOf(close, from);
    if (at < 0) return std::nullopt;
    if (end) *end = at;
    return s.mid(from, at - from);
}

std::optional<double> numberBetween(const QByteArray& s, qsizetype from, char close,
                                    qsizetype* end) {
    // When close is missing, end is left unchanged; when the text is not a number, end already
    // points at close.
    const auto text = between(s, from, close, end);
    return text ? readItemNumber(*text) : std::nullopt;
}

// Values of the term at the given places; nothing when it fails anywhere.
template <size_t N>
std::optional<std::array<double, N>> valuesAt(const QByteArray& term,
                                              const std::array<double, N>& xs) {
    // The term is compiled once and evaluated at every place; evaluate reports failure by
    // returning false.
    const CompiledTerm code = CompiledTerm::compile(term.toStdString());
    std::array<double, N> ys{};
    for (size_t i = 0; i < N; ++i) {
        if (!code.evaluate(xs[i], ys[i])) return std::nullopt;
    }
    return ys;
}

// The line through (x0, y0) with slope m from xMin to xMax, each end pulled back to the
// y range; the vertical line at x0 when the slope gives no finite ends.
QByteArray lineThrough(double x0, double y0, double m, const PlotRanges& r) {
    // When the line leaves the y range at x, y is clamped to the nearer bound and x is solved back
    // on the line. Example: x0=0, y0=0, m=2 over 0…10 × 0…10: at x=10, y=20 becomes 10 and x
    // becomes 5, giving the ends (0/0) and (5/10).
    auto end = [&](double x, double& outX, double& outY) {
        double y = (x - x0) * m + y0;
        if (y < r.YMin || y > r.YMax) {
            y = y < r.YMin ? r.YMin : r.YMax;
            x = x0 + (y - y0) / m;
        }
        outX = x, outY = y;
        return std::isfinite(x) && std::isfinite(y);
    };
    LineItem l;
    if (!std::isfinite(m) || !end(r.XMin, l.X1, l.Y1) || !end(r.XMax, l.X2, l.Y2))
        l = {x0, r.YMin, x0, r.YMax};
    return lineItem(l);
}

std::optional<double> slopeAt(const QByteArray& term, double x0, const PlotRanges& r, double* y0) {
    // Central difference with a step of a ten-thousandth of the x range. Example: range 0…10 gives
    // h=0.001; for x² at 1 the slope is (1.002001−0.998001)/0.002 = 2.
    const double h = (r.XMax - r.XMin) / 10000;
    const auto ys = valuesAt<3>(term, {x0, x0 + h, x0 - h});
    if (!ys) return std::nullopt;
    *y0 = (*ys)[0];
    return ((*ys)[1] - (*ys)[2]) / (2 * h);
}

// The function a selected item stands for, without "y=".
std::optional<QByteArray> functionOf(const QByteArray& item) {
    // A line becomes the linear term through its first end. Example: L(0;1;2;5) has m=2 and gives
    // m*(x-(0))+(1). A vertical line has no finite slope and gives nothing.
    if (const auto f = parseFunctionItem(item)) return f->Term;
    if (const auto l = parseLineItem(item)) {
        const double m = (l->Y2 - l->Y1) / (l->X2 - l->X1);
        if (!std::isfinite(m)) return std::nullopt;
        // Bracketed numbers: a negative one must not follow an operator directly.
        return itemNumber(m) + "*(x-(" + itemNumber(l->X1) + "))+(" + itemNumber(l->Y1) + ")";
    }
    return std::nullopt;
}

} // namespace

ItemKind itemKind(const QByteArray& item) {
    // Only "y=" is compared ignoring case; "Ta" stands for the "Tab(" that tableItem writes.
    if (item.size() < 2) return ItemKind::Unknown;
    const QByteArray head = item.left(2);
    if (head.toUpper() == "Y=") return ItemKind::Function;
    if (head == "L(") return ItemKind::Line;
    if (head == "P(") return ItemKind::Point;
    if (head == "F(") return ItemKind::Area;
    if (head == "Ta") return ItemKind::Table;
    return ItemKind::Unknown;
}

QByteArray itemNumber(double value) {
    return FormatAxisNumber(value, GeneralLabels, 5, 0);
}

std::optional<double> readItemNumber(const QByteArray& text) {
    return parseDecimal(QString::fromLatin1(text));
}

std::optional<FunctionItem> parseFunctionItem(const QByteArray& item) {
    if (itemKind(item) != ItemKind::Function) return std::nullopt;
    qsizetype at = 0;
    FunctionItem f;
    const auto term = between(item, 2, ';', &at);
    // The term ends at the first ';', so a term that contains ';' cannot be read back.
    if (!term || item.mid(at, 2) != ";[") return std::nullopt;
    f.Term = *term;
    const auto from = numberBetween(item, at + 2, ';', &at);
    const auto to = from ? numberBetween(item, at + 1, ']', &at) : std::nullopt;
    if (!to) return std::nullopt;
    f.From = *from;
    f.To = *to;
    return f;
}

std::optional<LineItem> parseLineItem(const QByteArray& item) {
    if (itemKind(item) != ItemKind::Line) return std::nullopt;
    double v[4];
    // The first search starts at 2, just past "L("; each later one starts past the separator found
    // before it, and the fourth number ends at ')'.
    qsizetype at = 1;
    for (int i = 0; i < 4; ++i) {
        const auto n = numberBetween(item, at + 1, i < 3 ? ';' : ')', &at);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return LineItem{v[0], v[1], v[2], v[3]};
}

std::optional<PointItem> parsePointItem(const QByteArray& item) {
    if (itemKind(item) != ItemKind::Point) return std::nullopt;
    qsizetype at = 0;
    const auto x = numberBetween(item, 2, '/', &at);
    const auto y = x ? numberBetween(item, at + 1, ')', &at) : std::nullopt;
    if (!y) return std::nullopt;
    return PointItem{*x, *y};
}

std::optional<AreaItem> parseAreaItem(const QByteArray& item) {
    if (itemKind(item) != ItemKind::Area) return std::nullopt;
    qsizetype at = 0;
    AreaItem a;
    // The offsets skip the separators: at+2 skips "..", at+3 skips ":y=" and then "|y=". The
    // second function runs up to the last ')', so it may contain brackets.
    const auto from = numberBetween(item, 2, '.', &at);
    const auto to = from ? numberBetween(item, at + 2, ':', &at) : std::nullopt;
    const auto f1 = to ? between(item, at + 3, '|', &at) : std::nullopt;
    const qsizetype close = item.lastIndexOf(')');
    if (!f1 || close < at + 3) return std::nullopt;
    a.From = *from;
    a.To = *to;
    a.F1 = *f1;
    a.F2 = item.mid(at + 3, close - at - 3);
    return a;
}

TablePairs parseTableItem(const QByteArray& item) {
    TablePairs pairs;
    const qsizetype open = item.indexOf('('), close = item.lastIndexOf(')');
    if (itemKind(item) != ItemKind::Table || open < 0 || close < open) return pairs;
    // The fields alternate x and y. A trailing odd field is ignored, and a pair with a field that
    // is not a number is dropped without notice.
    const QList<QByteArray> numbers = item.mid(open + 1, close - open - 1).split(';');
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
        const auto x = readItemNumber(numbers[i]), y = readItemNumber(numbers[i + 1]);
        if (x && y) pairs.emplace_back(*x, *y);
    }
    return pairs;
}

QByteArray functionItem(const QByteArray& term, double from, double to) {
    return "y=" + term + ";[" + itemNumber(from) + ";" + itemNumber(to) + "]";
}

QByteArray lineItem(const LineItem& l) {
    return "L(" + itemNumber(l.X1) + ";" + itemNumber(l.Y1) + ";" + itemNumber(l.X2) + ";" +
           itemNumber(l.Y2) + ")";
}

QByteArray pointItem(double x, double y) {
    return "P(" + itemNumber(x) + "/" + itemNumber(y) + ")";
}

QByteArray areaItem(double from, double to, const QByteArray& f1, const QByteArray& f2) {
    return "F(" + itemNumber(from) + ".." + itemNumber(to) + ":y=" + f1 + "|y=" + f2 + ")";
}

std::optional<QByteArray> tableItem(const TablePairs& rows, const PlotRanges& ranges) {
    QByteArray item = "Tab(";
    bool any = false;
    for (const auto& [x, y] : rows) {
        // Only pairs inside both ranges are written, each followed by ';'. The last ';' then
        // becomes ')'. Example: (1,2) and (20,3) over 0…10 give "Tab(" plus the first pair, closed
        // as Tab(1;2).
        if (!ranges.containsX(x) || !ranges.containsY(y)) continue;
        item += itemNumber(x) + ";" + itemNumber(y) + ";";
        any = true;
    }
    if (!any) return std::nullopt;
    item.back() = ')';
    return item;
}

std::vector<QByteArray> itemTerms(const QByteArray& item) {
    // These are the terms that have to compile: one for a function, two for an area, none for the
    // other kinds.
    if (const auto f = parseFunctionItem(item)) return {f->Term};
    if (const auto a = parseAreaItem(item)) return {a->F1, a->F2};
    return {};
}

PreparedTerm prepareTerm(const QString& typed) {
    PreparedTerm p;
    p.Term = typed.toLatin1();
    // Spaces are removed before compiling, so ErrorPos counts characters of the term without
    // spaces.
    p.Term.replace(" ", "");
    const CompiledTerm code = CompiledTerm::compile(p.Term.toStdString());
    p.Ok = code.ok();
    p.ErrorPos = code.errorPos();
    return p;
}

QString termErrorText() {
    return QStringLiteral("Fehler im Funktionsterm");
}

QString checkPlotSize(const PlotRanges& r, double xUnit, double yUnit, bool* widthFailed) {
    // Sizes are in cm: the span of a range times its unit. Example: a span of 10 at unit 1 gives
    // 10 cm and fits; at unit 5 it gives 50 cm and fails.
    auto fits = [](double size) { return size >= 0.025 && size <= 40; };
    const bool widthOk = fits(std::fabs(r.XMax - r.XMin) * xUnit);
    // Width is checked before height. widthFailed is true only when the width fails, so a failing
    // height alone leaves it false. An empty text means both fit.
    if (widthFailed) *widthFailed = !widthOk;
    if (!widthOk)
        return QStringLiteral("Die Breite des Schaubilds liegt nicht innerhalb zulässigen Maße. "
                              "Verändern Sie die Längeneinheit");
    if (!fits(std::fabs(r.YMax - r.YMin) * yUnit))
        return QStringLiteral("Die Höhe des Schaubilds liegt nicht innerhalb der zulässigen "
                              "Maße. Verändern Sie die Längeneinheit");
    return {};
}

std::optional<QByteArray> tangentItem(const QByteArray& term, double x0, const PlotRanges& r) {
    double y0 = 0;
    const auto m = slopeAt(term, x0, r, &y0);
    if (!m) return std::nullopt;
    return lineThrough(x0, y0, *m, r);
}

std::optional<QByteArray> normalItem(const QByteArray& term, double x0, const PlotRanges& r) {
    double y0 = 0;
    const auto m = slopeAt(term, x0, r, &y0);
    if (!m) return std::nullopt;
    // A horizontal tangent (m=0) passes NaN, so lineThrough draws the normal as the vertical line
    // at x0.
    return lineThrough(x0, y0, *m == 0 ? NAN : -1 / *m, r);
}

std::optional<QByteArray> curvePointItem(const QByteArray& term, double x0) {
    const auto y = valuesAt<1>(term, {x0});
    if (!y) return std::nullopt;
    return pointItem(x0, (*y)[0]);
}

QByteArray verticalLineItem(double a, const PlotRanges& r) {
    return lineItem({a, r.YMin, a, r.YMax});
}

std::optional<QByteArray> areaBetween(const std::vector<QByteArray>& selected, double from,
                                      double to, QString* message) {
    // With one selected item the second function is "0", so the area reaches down to the x axis.
    // Items past the second are ignored, and a selected item that is neither a function nor a
    // non-vertical line yields the message.
    std::optional<QByteArray> f1 = selected.empty() ? std::nullopt : functionOf(selected[0]);
    std::optional<QByteArray> f2 = selected.size() < 2 ? QByteArray("0") : functionOf(selected[1]);
    if (!f1 || !f2) {
        if (message) *message = QStringLiteral("Keine Funktion markiert!");
        return std::nullopt;
    }
    return areaItem(from, to, *f1, *f2);
}

} // namespace papyrin
