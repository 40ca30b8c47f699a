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

// The letters of a school face drawn by its fitted stand-in, as one outline.
QPainterPath fittedInk(const SchoolFit& fit, const QByteArray& codes,
                       const QList<QPointF>& positions, double em) {
    QPainterPath ink;
    ink.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < codes.size(); ++i)
        ink.addPath(fit.outline(static_cast<uint8_t>(codes[i]), em).translated(positions[i]));
    return ink;
}

bool sameRun(const ttext& t, const TcharWithAttr& a, const TcharWithAttr& b) {
    return a.Size == b.Size && a.Outline == b.Outline && a.Shift == b.Shift && a.Gap == b.Gap &&
           t.ColorOf(a) == t.ColorOf(b) && t.StyleOf(a) == t.StyleOf(b) &&
           t.FaceOf(a) == t.FaceOf(b);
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
        DrawText(canvas, rc, ox, oy);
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

void ttext::DrawText(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy) {
    const int n = static_cast<int>(Chars.size());
    for (int from = 0; from < n;) {
        int to = from;
        while (to + 1 < n && !Chars[to].endsLine() && sameRun(*this, Chars[from], Chars[to + 1]) &&
               !(Editing && (to + 1 == SelStart || to + 1 == SelEnd)))
            ++to;
        DrawRun(canvas, rc, from, to, ox, oy);
        from = to + 1;
    }
}

void ttext::DrawRun(QPainter& canvas, const RenderContext& rc, int from, int to, int32_t ox,
                    int32_t oy) {
    const TcharWithAttr& first = Chars[from];
    const double points = first.Shift != 0 ? first.Size * IndexScale : first.Size;
    int32_t pixels = 1;
    if (!tryNearest(points * 0.035 * rc.ScaleY, pixels) || pixels < 1) pixels = 1;
    pixels = std::min(pixels, 20000);
    const uint8_t style = StyleOf(first);
    const QFont font = makeFont(FaceOf(first), style, pixels);
    const QRawFont raw = QRawFont::fromFont(font);
    const QFontMetrics fm(font);
    const SchoolFit* fit = schoolFit(FaceOf(first), style);
    const MeasuredFont& measured = FontOf(first);
    const LayoutCache& k0 = first.Cache;
    const int32_t top =
        nearest((k0.Top - first.Shift + k0.Ascent - measured.ascent() / MeasureScale) * rc.ScaleY) +
        oy;
    const int32_t baseline = top + (fit ? nearest(pixels * fit->ascentShare()) : fm.ascent());

    QByteArray codes;
    QList<QPointF> positions;
    int32_t end = 0; // right end of the last character drawn
    for (int i = from; i <= to; ++i) {
        const TcharWithAttr& c = Chars[i];
        if (c.isParagraphBreak() || (c.SoftBreak && IsBreakSpace(c))) continue;
        codes.append(static_cast<char>(c.Glyph));
        positions.append(QPointF(nearest(c.Cache.X * rc.ScaleX) + ox, baseline));
        end = nearest((c.Cache.X + c.Cache.Advance) * rc.ScaleX) + ox;
        if (c.Glyph2) {
            const double x2 = c.Cache.X + measured.advance(c.Glyph) / MeasureScale;
            codes.append(static_cast<char>(c.Glyph2));
            positions.append(QPointF(nearest(x2 * rc.ScaleX) + ox, baseline));
        }
    }
    if (codes.isEmpty()) return;
    if (first.Gap && rc.BlankGaps()) {
        const int32_t left = nearest(k0.X * rc.ScaleX) + ox;
        DrawGapLine(canvas, rc, from, left, end, oy);
        if (Editing && from >= SelStart && to < SelEnd)
            invertRect(canvas, QRect(left, top, end - left, fit ? pixels : fm.height()));
        return;
    }
    if (first.Gap && rc.TintSolutions()) {
        QColor tint = solutionTint();
        tint.setAlpha(48);
        const int32_t left = nearest(k0.X * rc.ScaleX) + ox;
        canvas.fillRect(QRect(left, top, end - left, fit ? pixels : fm.height()), tint);
    }
    QGlyphRun run;
    QPainterPath ink;
    if (fit) {
        ink = fittedInk(*fit, codes, positions, pixels);
    } else {
        run.setRawFont(raw);
        run.setGlyphIndexes(raw.glyphIndexesForString(fromWindows1252(codes)));
        run.setPositions(positions);
    }
    const QColor colour = colorFromRgb(ColorOf(first));
    // The glyph run's own underline would start at the painter's origin, not at the run.
    const QPointF underlineStart = positions.front();
    auto drawAt = [&](int ddx, int ddy, const QColor& c) {
        if (fit) {
            // Smoothed like the glyphs of installed faces.
            canvas.setRenderHint(QPainter::Antialiasing, true);
            canvas.fillPath(ink.translated(ddx, ddy), c);
            canvas.setRenderHint(QPainter::Antialiasing, false);
        } else {
            canvas.setPen(c);
            canvas.drawGlyphRun(QPointF(ddx, ddy), run);
        }
        if (style & 4)
            drawUnderline(canvas, font, underlineStart + QPointF(ddx, ddy),
                          end - underlineStart.x(), c);
    };
    if (first.Outline) {
        // Bold letters get a wider rim first.
        for (int d = (style & 1) ? 2 : 1; d >= 1; --d) {
            drawAt(-d, 0, colour);
            drawAt(d, 0, colour);
            drawAt(0, -d, colour);
            drawAt(0, d, colour);
        }
        drawAt(0, 0, Qt::white);
    } else {
        drawAt(0, 0, colour);
    }
    if (Editing && from >= SelStart && to < SelEnd) {
        const TcharWithAttr& last = Chars[to];
        const int32_t left = nearest(k0.X * rc.ScaleX) + ox;
        const int32_t right = nearest((last.Cache.X + last.Cache.Advance) * rc.ScaleX) + ox;
        invertRect(canvas, QRect(left, top, right - left, fit ? pixels : fm.height()));
    }
}

// The writing line of a gap: under the characters it stands for, on the base line of
// their line (on school rulings, the line of the band the ruling draws there).
void ttext::DrawGapLine(QPainter& canvas, const RenderContext& rc, int at, int32_t left,
                        int32_t right, int32_t oy) {
    const LayoutCache& k = Chars[at].Cache;
    const bool school = Ruling > RulingPlain && Ruling <= RulingSchoolLowerBandDotted;
    const double base = k.Top + (school ? Chars.front().Cache.Ascent : k.Ascent);
    const int32_t y = nearest(base * rc.ScaleY) + oy;
    int32_t width = 1;
    if (!tryNearest(GapLineCm * rc.ScaleY, width) || width < 1) width = 1;
    // The line's lowest row is the base line, so that it never reaches into the descent.
    width = std::min(width, 200);
    canvas.fillRect(QRect(left, y - width + 1, right - left, width),
                    colorFromRgb(ColorOf(Chars[at])));
}

} // namespace papyrin
