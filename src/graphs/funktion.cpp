#include "graphs/funktion.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "graphs/term.h"
#include "platform/messages.h"
#include "shapes/shape_paint.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace papyrin {
namespace {

// Box-relative pixel positions beyond this are pulled in: a point far above or below the
// box only gives the direction of the line that leaves it.
constexpr double FarPixels = 1e6;

// The pieces of a curve as they are sampled: a move starts a new piece.
class CurvePen {
  public:
    explicit CurvePen(QPainter& canvas) : canvas_(canvas) {}
    ~CurvePen() { flush(); }
    void moveTo(QPointF p) {
        flush();
        run_.push_back(p);
    }
    void lineTo(QPointF p) { run_.push_back(p); }

  private:
    void flush() {
        if (run_.size() >= 2) canvas_.drawPolyline(run_.data(), static_cast<int>(run_.size()));
        run_.clear();
    }
    QPainter& canvas_;
    std::vector<QPointF> run_;
};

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

void TFunktion::ClipToBox(QPainter& canvas, int32_t dx, int32_t dy) const {
    const Qt::ClipOperation op = canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    if (Angle == 0) {
        const PixelRect r = PixelBox().translated(dx, dy);
        canvas.setClipRect(QRect(r.left, r.top, r.width(), r.height()), op);
        return;
    }
    const ProgramState& st = state();
    const double cx = X() + Width() / 2, cy = Y() + Height() / 2;
    const double corners[4][2] = {
        {X(), Y()}, {X() + Width(), Y()}, {X() + Width(), Y() + Height()}, {X(), Y() + Height()}};
    QPainterPath path;
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0], y = corners[i][1];
        RotatePoint(x, y, Angle, cx, cy);
        const QPointF p(x * st.ScaleX + dx, y * st.ScaleY + dy);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    canvas.setClipPath(path, op);
}

void TFunktion::Draw(QPainter& canvas, int32_t dx, int32_t dy, PixelRect* clip) {
    if (Tracking) {
        DrawBoxOutline(canvas, dx, dy);
        return;
    }
    if (!IsInClip(dx, dy, clip)) return;
    const CompiledTerm term = CompiledTerm::compile(Term.toStdString());
    canvas.save();
    if (!term.ok())
        DrawTermError(canvas, dx, dy);
    else if (XTo != XFrom && YMax != YMin)
        DrawCurve(canvas, term, dx, dy);
    canvas.restore();
}

void TFunktion::DrawTermError(QPainter& canvas, int32_t dx, int32_t dy) const {
    if (renderingForOutput()) return;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(255, 0, 0), 1));
    const PixelRect r = PixelBox().translated(dx, dy);
    canvas.drawLine(r.left, r.top, r.right, r.bottom);
    canvas.drawLine(r.left, r.bottom, r.right, r.top);
}

void TFunktion::DrawCurve(QPainter& canvas, const CompiledTerm& term, int32_t dx,
                          int32_t dy) const {
    const ProgramState& st = state();
    const double s = st.ScaleX;
    if (!(s > 0) || !std::isfinite(s)) return;
    setShapePen(canvas, *this, DashWidth::OnePixel);
    ClipToBox(canvas, dx, dy);
    const double fine = 1 / s, coarse = (PenStyle == 0 ? 4 : 8) / s;
    const double cx = X() + Width() / 2, cy = Y() + Height() / 2;
    const double farCm = FarPixels / std::max(st.ScaleY, 1e-9);
    auto toPixels = [&](double w, double v) {
        v = std::clamp(v, -farCm, Height() + farCm);
        if (Angle == 0)
            return QPointF(PixelX() + w * st.ScaleX + dx, PixelY() + v * st.ScaleY + dy);
        double x = X() + w, y = Y() + v;
        RotatePoint(x, y, Angle, cx, cy);
        return QPointF(x * st.ScaleX + dx, y * st.ScaleY + dy);
    };
    CurvePen pen(canvas);
    bool penUp = true, lastOutside = true;
    for (double w = 0; w <= Width();) {
        double y;
        if (!term.evaluate(XAt(w), y) || !std::isfinite(y)) {
            penUp = lastOutside = true;
        } else {
            const double v = VAt(y);
            const QPointF p = toPixels(w, v);
            if (v < 0 || v > Height()) {
                lastOutside ? pen.moveTo(p) : pen.lineTo(p);
                lastOutside = true;
            } else {
                penUp ? pen.moveTo(p) : pen.lineTo(p);
                penUp = lastOutside = false;
            }
        }
        if (penUp || lastOutside)
            w += fine;
        else if (w < Width() && w + coarse > Width())
            w = Width();
        else
            w += coarse;
    }
}

namespace {
template <RecordFormat F> std::unique_ptr<Tsimple> readFunktion(Stream& s, uint8_t) {
    return std::make_unique<TFunktion>(s, F);
}
} // namespace

void registerFunktionReaders() {
    registerObjectReader(30, TFunktion::Code, readFunktion<RecordFormat::V30>);
    registerObjectReader(20, 16, readFunktion<RecordFormat::V20>);
}

} // namespace papyrin
