#include "graphs/funktion.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "graphs/term.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "shapes/shape_paint.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace papyrin {
namespace {

// Points farther above or below the box than this are pulled in (a rasteriser strokes
// far-reaching lines slowly). A curve leaves the box on a one-pixel step, so the edge
// crossing moves by less than a pixel.
constexpr double FarPixels = 2000;

// Samples beyond this many per drawing are not taken: a box of absurd size in a corrupt
// file must not stall the drawing.
constexpr double MaxSamples = 1e7;

// Qt's antialiasing rasteriser works in a small memory pool: a stroke outline that spans
// many pixels is rendered in bands that each walk the whole outline, and again with a
// larger pool when one scan line holds too many cells, so its cost grows much faster than
// the curve's length. Runs no larger than this many pixels keep it linear. Consecutive
// runs share their end point; their round ends overlap there, which looks like a round
// join.
constexpr double RunPixels = 128;

// Qt's stroker spends the most time at the joins of a wide pen (it measures two angles
// for each), so a point lying within this distance of the straight line between the last
// point kept and the next one is left out: the stroke moves by no more than that. The
// samples of a function run on along the box, so a left-out point lies between the two
// ends of its chord. A chord spans at most StraightSpan samples.
constexpr double StraightPixels = 0.1;
constexpr size_t StraightSpan = 32;

std::vector<QPointF> withoutStraightPoints(const std::vector<QPointF>& points) {
    std::vector<QPointF> kept{points.front()};
    size_t from = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const QPointF a = points[from], chord = points[i + 1] - a;
        const double length = std::hypot(chord.x(), chord.y());
        bool straight = length > 0 && i - from < StraightSpan;
        for (size_t j = from + 1; straight && j <= i; ++j) {
            const QPointF e = points[j] - a;
            straight = std::abs(e.x() * chord.y() - e.y() * chord.x()) <= StraightPixels * length;
        }
        if (!straight) {
            kept.push_back(points[i]);
            from = i;
        }
    }
    kept.push_back(points.back());
    return kept;
}

// Strokes the polyline in runs of bounded extent for a wide solid pen, its nearly
// straight points left out; a cosmetic pen takes Qt's line stroker, which has neither
// cost, and a dashed pen must keep its pattern running through the whole polyline.
void drawPolylineInRuns(QPainter& canvas, const std::vector<QPointF>& polyline) {
    const QPen& pen = canvas.pen();
    if (pen.isCosmetic() || pen.style() != Qt::SolidLine) {
        canvas.drawPolyline(polyline.data(), static_cast<int>(polyline.size()));
        return;
    }
    const std::vector<QPointF> points = withoutStraightPoints(polyline);
    size_t start = 0;
    QPointF low = points[0], high = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF& p = points[i];
        const QPointF newLow(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        const QPointF newHigh(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
        if (i - start >= 2 &&
            (newHigh.x() - newLow.x() > RunPixels || newHigh.y() - newLow.y() > RunPixels)) {
            canvas.drawPolyline(points.data() + start, static_cast<int>(i - start));
            start = i - 1;
            low = QPointF(std::min(points[start].x(), p.x()), std::min(points[start].y(), p.y()));
            high = QPointF(std::max(points[start].x(), p.x()), std::max(points[start].y(), p.y()));
            continue;
        }
        low = newLow;
        high = newHigh;
    }
    canvas.drawPolyline(points.data() + start, static_cast<int>(points.size() - start));
}

} // namespace

QByteArray readVersion20String(Stream& s) {
    const int16_t capacity = s.readInt16();
    const QByteArray bytes = s.readBytes(std::max<int16_t>(capacity, 0) + 1);
    const int length = std::min<int>(static_cast<uint8_t>(bytes[0]), bytes.size() - 1);
    return bytes.mid(1, length);
}

QString termErrorMessage(const QByteArray& term) {
    return QStringLiteral("Der Term ") + QString::fromLatin1(term) +
           QStringLiteral(" kann nicht übersetzt werden.");
}

TFunktion::TFunktion() {
    TypeTag = Code;
    Tsimple::SetBounds(0, 0, 10, 10);
}

TFunktion::TFunktion(Stream& s, RecordFormat format) : TSimpleLine(s, format) {
    TypeTag = Code;
    if (format == RecordFormat::V30) {
        Term = s.readLString();
    } else {
        Term = readVersion20String(s);
    }
    XFrom = s.readDouble();
    XTo = s.readDouble();
    YMin = s.readDouble();
    YMax = s.readDouble();
}

void TFunktion::WriteRecord(Stream& s) const {
    TSimpleLine::WriteRecord(s);
    s.writeLString(Term);
    for (double v : {XFrom, XTo, YMin, YMax})
        s.writeDouble(v);
}

void TFunktion::SetTerm(const QByteArray& term) {
    Term = term;
    if (!TermCompiles()) showError(termErrorMessage(Term));
}

bool TFunktion::TermCompiles() const {
    return CompiledTerm::compile(Term.toStdString()).ok();
}

double TFunktion::XAt(double w) const {
    return XFrom + w / Width() * (XTo - XFrom);
}

double TFunktion::VAt(double y) const {
    return Height() - Height() * (y - YMin) / (YMax - YMin);
}

void TFunktion::Assign(const Tsimple& source) {
    TSimpleLine::Assign(source);
    if (const auto* f = dynamic_cast<const TFunktion*>(&source)) {
        Term = f->Term;
        XFrom = f->XFrom;
        XTo = f->XTo;
        YMin = f->YMin;
        YMax = f->YMax;
    }
}

QString TFunktion::Describe() const {
    auto n = [](double v) { return formatGeneral(v); };
    return TSimpleLine::Describe() + " y=" + QString::fromLatin1(Term) + " x=" + n(XFrom) + ".." +
           n(XTo) + " y=" + n(YMin) + ".." + n(YMax);
}

void TFunktion::ClipToBox(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const {
    const Qt::ClipOperation op = canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    // The edges belong to the box: a curve along the bottom or through the right edge
    // (which is always sampled) keeps its pixels in the last row and column.
    if (Angle == 0) {
        const PixelRect r = PixelBox().translated(dx, dy);
        canvas.setClipRect(QRect(r.left, r.top, r.width() + 1, r.height() + 1), op);
        return;
    }
    QPainterPath path;
    const std::array<QPointF, 4> corners = TurnedCorners();
    for (size_t i = 0; i < corners.size(); ++i) {
        // Corners at pixel middles, as the pixels of the edges are drawn.
        const QPointF p(corners[i].x() * rc.ScaleX + dx + 0.5,
                        corners[i].y() * rc.ScaleY + dy + 0.5);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    canvas.setClipPath(path, op);
}

void TFunktion::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                     PixelRect* clip) {
    if (Tracking) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (!IsInClip(dx, dy, clip)) return;
    const CompiledTerm term = CompiledTerm::compile(Term.toStdString());
    canvas.save();
    if (!term.ok())
        DrawTermError(canvas, rc, dx, dy);
    else if (XTo != XFrom && YMax != YMin)
        DrawCurve(canvas, rc, term, dx, dy);
    canvas.restore();
}

void TFunktion::DrawTermError(QPainter& canvas, const RenderContext& rc, int32_t dx,
                              int32_t dy) const {
    if (rc.ForOutput()) return;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(255, 0, 0), 1));
    const PixelRect r = PixelBox().translated(dx, dy);
    canvas.drawLine(r.left, r.top, r.right, r.bottom);
    canvas.drawLine(r.left, r.bottom, r.right, r.top);
}

std::vector<std::vector<QPointF>> TFunktion::Sample(const CompiledTerm& term, double s) const {
    std::vector<std::vector<QPointF>> pieces;
    if (!(s > 0) || !(Width() * s <= MaxSamples) || XTo == XFrom || YMax == YMin) return pieces;
    const int coarse = PenStyle == 0 ? 4 : 8; // pixels
    const double far = FarPixels / s;
    auto valueAt = [&](double w, double& v) {
        double y;
        if (!term.evaluate(XAt(w), y) || !std::isfinite(y)) return false;
        v = VAt(y);
        return true;
    };
    // A coarse step may only skip columns where the curve is defined and inside the box,
    // so that no segment joins the two sides of a pole or a gap.
    auto smoothUpTo = [&](int64_t n, double end) {
        double v;
        for (int64_t k = n + 1; k / s < end; ++k) {
            if (!valueAt(k / s, v) || v < 0 || v > Height()) return false;
        }
        return true;
    };
    auto moveTo = [&](double w, double v) { pieces.push_back({QPointF(w, v)}); };
    auto lineTo = [&](double w, double v) { pieces.back().emplace_back(w, v); };
    bool penUp = true, lastOutside = true;
    int64_t n = 0; // pixel columns from the left edge; w is n / s but for the right edge
    for (double w = 0; w <= Width();) {
        double v;
        if (!valueAt(w, v)) {
            penUp = lastOutside = true;
        } else if (v < 0 || v > Height()) {
            const double pulled = std::clamp(v, -far, Height() + far);
            lastOutside ? moveTo(w, pulled) : lineTo(w, pulled);
            lastOutside = true;
        } else {
            penUp ? moveTo(w, v) : lineTo(w, v);
            penUp = lastOutside = false;
        }
        if (w >= Width()) break;
        const double next = (n + coarse) / s;
        const bool edge = next > Width();
        if (penUp || lastOutside || !smoothUpTo(n, edge ? Width() : next)) {
            w = ++n / s;
        } else if (edge) {
            w = Width(); // the right edge is always sampled
        } else {
            n += coarse;
            w = next;
        }
    }
    return pieces;
}

void TFunktion::DrawCurve(QPainter& canvas, const RenderContext& rc, const CompiledTerm& term,
                          int32_t dx, int32_t dy) const {
    const auto pieces = Sample(term, rc.ScaleX);
    if (pieces.empty()) return;
    // The clip goes on before the pen, which may shift the drawing by half a pixel.
    ClipToBox(canvas, rc, dx, dy);
    setShapePen(canvas, *this, DashWidth::OnePixel, rc);
    // Samples a few pixels apart need no round joins, which cost most of the stroking.
    QPen pen = canvas.pen();
    pen.setJoinStyle(Qt::BevelJoin);
    canvas.setPen(pen);
    const double cx = X() + Width() / 2, cy = Y() + Height() / 2;
    std::vector<QPointF> run;
    for (const auto& piece : pieces) {
        if (piece.size() < 2) continue;
        run.clear();
        for (const QPointF& p : piece) {
            if (Angle == 0) {
                run.emplace_back(PixelX() + p.x() * rc.ScaleX + dx,
                                 PixelY() + p.y() * rc.ScaleY + dy);
                continue;
            }
            double x = X() + p.x(), y = Y() + p.y();
            RotatePoint(x, y, Angle, cx, cy);
            run.emplace_back(x * rc.ScaleX + dx, y * rc.ScaleY + dy);
        }
        drawPolylineInRuns(canvas, run);
    }
}

void registerFunktionReaders() {
    registerObjectReader(30, TFunktion::Code, readRecord<TFunktion, RecordFormat::V30>);
    registerObjectReader(20, 16, readRecord<TFunktion, RecordFormat::V20>);
}

} // namespace papyrin
