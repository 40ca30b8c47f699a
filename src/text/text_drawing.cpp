// Drawing of a text object: its ruling, then the characters in runs of equal attributes
// at the positions the layout gave them.
#include "text/text.h"

#include "document/solution_marks.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "shapes/shape_paint.h"
#include "text/text_metrics.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>

namespace papyrin {
namespace {

// Ruling lines of a corrupt record (tiny cells, no pitch) are not worth more than this.
constexpr int MaxRulingLines = 20000;
// How thick the writing line of a gap is on paper.
constexpr double GapLineCm = 0.02;

// Upper and middle line of the school bands, from the base font's ascent and descent.
void schoolBands(int cls, double A, double D, double& upper, double& middle) {
    if (cls == 0) {
        upper = 0;
        middle = A - 2.5 * D;
        return;
    }
    const SchoolBandFactors f = schoolBandFactors(cls);
    upper = A - f.upper * D;
    middle = A - f.middle * D;
}

} // namespace

void ttext::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                 PixelRect* clip) {
    if (Tracking) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (Chars.empty() || !IsInClip(dx, dy, clip)) return;
    {
        // Laid out once by whichever drawer comes first; the others then only read.
        const std::lock_guard<std::mutex> lock(layoutGuard_);
        LayoutAll();
    }
    const int32_t ox = PixelX() + dx, oy = PixelY() + dy;
    canvas.save();
    try {
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QPointF centre((X() + Width() / 2) * rc.ScaleX + dx,
                             (Y() + Height() / 2) * rc.ScaleY + dy);
        auto rotate = [&] {
            canvas.translate(centre);
            canvas.rotate(-double(Angle) / 10.0); // any stored angle, INT_MIN too
            canvas.translate(-centre);
        };
        if (Angle != 0) rotate();
        if (Ruling > RulingPlain) DrawRuling(canvas, rc, ox, oy);
        if (Angle != 0 && Editing) canvas.resetTransform();
        // Only the lines in the clip, when the text stands upright.
        const bool upright = Angle == 0 || Editing;
        if (clip && upright)
            DrawText(canvas, rc, ox, oy, clip->top - oy, clip->bottom - oy);
        else
            DrawText(canvas, rc, ox, oy, 1, 0);
    } catch (const ArithmeticError&) {
    }
    canvas.restore();
}

// ---- Rulings ---------------------------------------------------------------------------

void ttext::DrawRuling(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy) {
    const bool thin = PenStyle != 0 && rc.ThinDashes;
    QPen pen = makePen(RulingColour, PenStyle, thin ? 1 : PenPixels(rc));
    pen.setCapStyle(Qt::FlatCap);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    if (Ruling > RulingSchoolLowerBandDotted)
        DrawCellGrid(canvas, rc, ox, oy);
    else
        DrawSchoolRuling(canvas, rc, ox, oy);
}

void ttext::DrawCellGrid(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy) {
    if (!HasCellRuling()) return;
    const double w = Width(), h = Height();
    const double bottom = std::floor(h / CellHeight + 0.01) * CellHeight;
    const double right = std::floor(w / CellWidth + 0.01) * CellWidth;
    for (int k = 0; k < MaxRulingLines && k * CellWidth <= w + CellWidth / 100; ++k) {
        const int32_t x = nearest(k * CellWidth * rc.ScaleX) + ox;
        canvas.drawLine(x, oy, x, nearest(bottom * rc.ScaleY) + oy);
    }
    for (int k = 0; k < MaxRulingLines && k * CellHeight <= h + CellHeight / 100; ++k) {
        const int32_t y = nearest(k * CellHeight * rc.ScaleY) + oy;
        canvas.drawLine(ox, y, nearest(right * rc.ScaleX) + ox, y);
    }
}

void ttext::DrawSchoolRuling(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy) {
    const double p = BasePitch();
    const double fh = FontSize * 0.035;
    if (!(p > 1e-4) || !std::isfinite(p)) return;
    double upper, middle;
    schoolBands(SchoolFontClass(FontName), Ascent, Descent, upper, middle);
    const double t0 = Chars.front().Cache.Top;
    const double a = Chars.front().Cache.Ascent;
    const int32_t left = ox, right = ox + std::abs(PixelWidth()) - 1;
    const QPen solid = canvas.pen();
    auto y = [&](double cm) { return nearest(cm * rc.ScaleY) + oy; };
    auto horizontal = [&](double cm, bool dotted) {
        if (dotted) {
            QPen dots = solid;
            dots.setStyle(Qt::DotLine);
            canvas.setPen(dots);
        }
        canvas.drawLine(left, y(cm), right, y(cm));
        canvas.setPen(solid);
    };
    // Left edge, lower line, right edge, upper line.
    auto band = [&](double top, double bottom, bool dottedTop, bool dottedBottom) {
        if (LeftEdge) canvas.drawLine(left, y(top), left, y(bottom));
        horizontal(bottom, dottedBottom);
        if (RightEdge) canvas.drawLine(right, y(bottom), right, y(top));
        horizontal(top, dottedTop);
    };
    auto lineSet = [&](double t) {
        if (Ruling == RulingSchoolBaseLine) {
            horizontal(t + a, false);
            return;
        }
        if (Ruling == RulingSchoolTwoBands || Ruling == RulingSchoolTwoBandsDotted) {
            const bool dotted = Ruling == RulingSchoolTwoBandsDotted;
            band(t + upper, t + fh, dotted, dotted);
        }
        band(t + middle, t + a, Ruling == RulingSchoolLowerBandDotted, false);
    };
    const double h = Height();
    int count = 0;
    for (double t = t0; t + fh <= h && count < MaxRulingLines; t += p, ++count)
        lineSet(t);
    if (InnerTop > 0) {
        for (double t = t0 - p; t >= 0 && count < MaxRulingLines; t -= p, ++count)
            lineSet(t);
    }
}

// ---- Characters ------------------------------------------------------------------------

void ttext::DrawText(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy, int32_t top,
                     int32_t bottom) {
    runs_.paint(canvas, *this, rc, ox, oy, top, bottom);
}

// The writing line of a gap: under the characters it stands for, on the base line of
// their line (on school rulings, the line of the band the ruling draws there).
QRect ttext::GapLine(const RenderContext& rc, int at, int32_t left, int32_t right) const {
    const LayoutCache& k = Chars[size_t(at)].Cache;
    const bool school = Ruling > RulingPlain && Ruling <= RulingSchoolLowerBandDotted;
    const double base = k.Top + (school ? Chars.front().Cache.Ascent : k.Ascent);
    const int32_t y = nearest(base * rc.ScaleY);
    int32_t width = 1;
    if (!tryNearest(GapLineCm * rc.ScaleY, width) || width < 1) width = 1;
    // The line's lowest row is the base line, so that it never reaches into the descent.
    width = std::min(width, 200);
    return QRect(left, y - width + 1, right - left, width);
}

} // namespace papyrin
