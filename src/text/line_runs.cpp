#include "text/line_runs.h"

#include "document/solution_marks.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "text/glyph_blend.h"
#include "text/text.h"
#include "text/text_metrics.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRawFont>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace papyrin {
namespace {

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

// Writes a key's bytes: a key is made for every line painted, so without a call per value.
class KeyWriter {
  public:
    explicit KeyWriter(qsizetype expected) : key_(expected, Qt::Uninitialized) {}
    template <typename T> void put(const T& value) { append(&value, sizeof value); }
    void put(const QByteArray& name) {
        append(name.constData(), name.size());
        put('\0');
    }
    QByteArray take() {
        key_.truncate(used_);
        return std::move(key_);
    }

  private:
    void append(const void* bytes, qsizetype n) {
        if (used_ + n > key_.size()) key_.resize(std::max(2 * key_.size(), used_ + n));
        std::memcpy(key_.data() + used_, bytes, size_t(n));
        used_ += n;
    }
    QByteArray key_;
    qsizetype used_ = 0;
};

// Everything a prepared line depends on: the drawing, the text's own attributes, the
// characters of the line with their places, and the selection inside the line.
QByteArray lineKey(const ttext& t, const RenderContext& rc, int from, int to) {
    KeyWriter key(96 + (to - from + 1) * 48);
    // Fonts and glyph runs belong to the thread that made them: each drawing thread keeps
    // lines of its own.
    key.put(std::hash<std::thread::id>()(std::this_thread::get_id()));
    key.put(rc.ScaleX);
    key.put(rc.ScaleY);
    key.put(rc.Target);
    key.put(rc.Sheet);
    key.put(t.PenColor);
    key.put(t.FontStyle);
    key.put(t.IndexScale);
    key.put(t.FontName);
    const bool editing = t.Editing;
    key.put(editing);
    // An empty selection inverts nothing: the caret is the control's.
    if (editing && t.SelStart != t.SelEnd) {
        key.put(std::clamp(t.SelStart, from, to + 1) - from);
        key.put(std::clamp(t.SelEnd, from, to + 1) - from);
    }
    for (int i = from; i <= to; ++i) {
        const TcharWithAttr& c = t.Chars[size_t(i)];
        const uint8_t codes[] = {
            c.Glyph, c.Ch, c.Glyph2, c.Outline, c.SoftBreak, c.Gap, c.CharFont.has_value()};
        key.put(codes);
        key.put(c.Size);
        key.put(c.Shift);
        key.put(c.Cache.X);
        // A gap's writing line is placed from the line's top on its own rounding.
        if (c.Gap) key.put(c.Cache.Top);
        key.put(c.Cache.Ascent);
        key.put(c.Cache.Advance);
        if (c.CharFont) {
            key.put(c.CharFont->Color);
            key.put(c.CharFont->Style);
            key.put(c.CharFont->Name);
        }
    }
    return key.take();
}

// The rows a line's letters may cover, relative to the corner: from a line above (raised
// letters) to a line below (lowered ones and the rim of outlined letters).
bool lineReaches(const TcharWithAttr& first, const RenderContext& rc, int32_t top, int32_t bottom) {
    const double h = std::max(first.Cache.LineHeight, first.Size * 0.035);
    const double above = (first.Cache.Top - h) * rc.ScaleY - 4;
    const double below = (first.Cache.Top + 2 * h) * rc.ScaleY + 4;
    return below >= top && above < bottom;
}

// A run inside the selection of a text being edited is shown inverted over that area.
void markSelection(PreparedRun& run, const ttext& t, int from, int to, const QRect& area) {
    if (!t.Editing || from < t.SelStart || to >= t.SelEnd) return;
    run.selected = true;
    run.selection = area;
}

PreparedLine prepareLine(const ttext& t, const RenderContext& rc, int from, int last) {
    PreparedLine line;
    for (int i = from; i <= last;) {
        int to = i;
        while (to + 1 <= last && sameRun(t, t.Chars[size_t(i)], t.Chars[size_t(to + 1)]) &&
               !(t.Editing && (to + 1 == t.SelStart || to + 1 == t.SelEnd)))
            ++to;
        PreparedRun run = prepareRun(t, rc, i, to);
        if (!run.run.isEmpty() || !run.ink.isEmpty() || run.blank) line.push_back(std::move(run));
        i = to + 1;
    }
    return line;
}

// The rows a run paints in: its letters' outlines (with a row for smoothing and the rim
// of outlined letters), its underline, tint and selection.
void markInk(PreparedRun& r, const QRect& box, const QFontMetrics& fm) {
    QRectF ink = r.fitted ? r.ink.boundingRect() : r.run.boundingRect();
    const double rim = r.outline ? 3 : 1;
    double top = std::min(ink.top(), double(box.top())) - rim;
    double bottom = std::max(ink.bottom(), double(box.bottom() + 1)) + rim;
    if (r.style & 4)
        bottom = std::max(bottom, r.underlineStart.y() + fm.descent() + 2 * fm.lineWidth() + rim);
    if (!r.tintArea.isEmpty()) top = std::min(top, double(r.tintArea.top()));
    r.inkTop = int32_t(std::floor(top)) - 1;
    r.inkEnd = int32_t(std::ceil(bottom)) + 2;
}

} // namespace

PreparedRun prepareRun(const ttext& t, const RenderContext& rc, int from, int to) {
    PreparedRun out;
    const TcharWithAttr& first = t.Chars[size_t(from)];
    const double points = first.Shift != 0 ? first.Size * t.IndexScale : first.Size;
    int32_t pixels = 1;
    if (!tryNearest(points * 0.035 * rc.ScaleY, pixels) || pixels < 1) pixels = 1;
    pixels = std::min(pixels, 20000);
    const uint8_t style = t.StyleOf(first);
    const QFont font = makeFont(t.FaceOf(first), style, pixels);
    const QFontMetrics fm(font);
    const SchoolFit* fit = schoolFit(t.FaceOf(first), style);
    const MeasuredFont& measured = t.FontOf(first);
    const LayoutCache& k0 = first.Cache;
    out.shift = first.Shift;
    out.lineAscent = k0.Ascent;
    out.ownAscent = measured.ascent() / MeasureScale;
    const int32_t top = runTop(out, k0.Top, rc.ScaleY);
    out.top = top;
    const int32_t baseline = top + (fit ? nearest(pixels * fit->ascentShare()) : fm.ascent());

    QByteArray codes;
    QList<QPointF> positions;
    int32_t end = 0; // right end of the last character drawn
    for (int i = from; i <= to; ++i) {
        const TcharWithAttr& c = t.Chars[size_t(i)];
        if (c.isParagraphBreak() || (c.SoftBreak && t.IsBreakSpace(c))) continue;
        codes.append(static_cast<char>(c.Glyph));
        positions.append(QPointF(nearest(c.Cache.X * rc.ScaleX), baseline));
        end = nearest((c.Cache.X + c.Cache.Advance) * rc.ScaleX);
        if (c.Glyph2) {
            const double x2 = c.Cache.X + measured.advance(c.Glyph) / MeasureScale;
            codes.append(static_cast<char>(c.Glyph2));
            positions.append(QPointF(nearest(x2 * rc.ScaleX), baseline));
        }
    }
    if (codes.isEmpty()) return out;
    const int32_t left = nearest(k0.X * rc.ScaleX);
    const int32_t height = fit ? pixels : fm.height();
    if (first.Gap && rc.BlankGaps()) {
        out.blank = true;
        out.gapLine = t.GapLine(rc, from, left, end);
        out.colour = colorFromRgb(t.ColorOf(first));
        markSelection(out, t, from, to, QRect(left, top, end - left, height));
        out.inkTop = std::min(out.gapLine.top(), out.selected ? out.selection.top() : INT32_MAX);
        out.inkEnd = std::max(out.gapLine.bottom(), out.selected ? out.selection.bottom() : 0) + 1;
        return out;
    }
    if (first.Gap && rc.TintSolutions()) {
        out.tint = solutionTint();
        out.tint.setAlpha(48);
        out.tintArea = QRect(left, top, end - left, height);
    }
    out.fitted = fit != nullptr;
    if (fit) {
        out.ink = fittedInk(*fit, codes, positions, pixels);
    } else {
        const QRawFont raw = QRawFont::fromFont(font);
        out.run.setRawFont(raw);
        out.run.setGlyphIndexes(raw.glyphIndexesForString(fromWindows1252(codes)));
        out.run.setPositions(positions);
    }
    out.font = font;
    out.colour = colorFromRgb(t.ColorOf(first));
    out.style = style;
    out.outline = first.Outline;
    // The glyph run's own underline would start at the painter's origin, not at the run.
    out.underlineStart = positions.front();
    out.underlineWidth = end - positions.front().x();
    const TcharWithAttr& last = t.Chars[size_t(to)];
    const int32_t right = nearest((last.Cache.X + last.Cache.Advance) * rc.ScaleX);
    markSelection(out, t, from, to, QRect(left, top, right - left, height));
    markInk(out, QRect(left, top, right - left, height), fm);
    return out;
}

int32_t runTop(const PreparedRun& r, double lineTop, double scaleY) {
    return nearest((lineTop - r.shift + r.lineAscent - r.ownAscent) * scaleY);
}

void paintRun(QPainter& canvas, const PreparedRun& r, int32_t ox, int32_t oy,
              GlyphCoverage* coverage) {
    if (r.blank) {
        canvas.fillRect(r.gapLine.translated(ox, oy), r.colour);
        if (r.selected) invertRect(canvas, r.selection.translated(ox, oy));
        return;
    }
    // Plain letters on an opaque image are blended by the program itself, as Qt would.
    QPoint offset;
    if (coverage && !r.fitted && !r.outline && !(r.style & 4) && !r.selected &&
        r.tintArea.isEmpty() && r.colour.alpha() == 255) {
        QImage* image = plainImageTarget(canvas, offset);
        if (image && coverage->blend(*image, QPoint(ox, oy) + offset, r.run, r.colour.rgb()))
            return;
    }
    if (!r.tintArea.isEmpty()) canvas.fillRect(r.tintArea.translated(ox, oy), r.tint);
    auto drawAt = [&](int ddx, int ddy, const QColor& c) {
        if (r.fitted) {
            // Smoothed like the glyphs of installed faces.
            canvas.setRenderHint(QPainter::Antialiasing, true);
            canvas.fillPath(r.ink.translated(ox + ddx, oy + ddy), c);
            canvas.setRenderHint(QPainter::Antialiasing, false);
        } else {
            canvas.setPen(c);
            canvas.drawGlyphRun(QPointF(ox + ddx, oy + ddy), r.run);
        }
        if (r.style & 4)
            drawUnderline(canvas, r.font, r.underlineStart + QPointF(ox + ddx, oy + ddy),
                          r.underlineWidth, c);
    };
    if (r.outline) {
        // Bold letters get a wider rim first.
        for (int d = (r.style & 1) ? 2 : 1; d >= 1; --d) {
            drawAt(-d, 0, r.colour);
            drawAt(d, 0, r.colour);
            drawAt(0, -d, r.colour);
            drawAt(0, d, r.colour);
        }
        drawAt(0, 0, Qt::white);
    } else {
        drawAt(0, 0, r.colour);
    }
    if (r.selected) invertRect(canvas, r.selection.translated(ox, oy));
}

void LineRunCache::paint(QPainter& canvas, const ttext& t, const RenderContext& rc, int32_t ox,
                         int32_t oy, int32_t top, int32_t bottom) {
    const std::lock_guard<std::mutex> lock(guard_);
    const uint64_t now = ++generation_;
    // Letters blended by the program on the window's thread only: the other drawing
    // threads come and go, and the coverage holds fonts of the thread that made them. A
    // drawing made once would only pay for drawing each glyph's coverage.
    GlyphCoverage* coverage = nullptr;
    const QCoreApplication* app = QCoreApplication::instance();
    if (rc.KeepLetters && app && QThread::currentThread() == app->thread()) {
        if (!coverage_) coverage_ = std::make_unique<GlyphCoverage>();
        coverage = coverage_.get();
    }
    const int n = static_cast<int>(t.Chars.size());
    const bool all = top > bottom;
    int used = 0;
    for (int from = all ? 0 : t.FirstLineReaching(rc.ScaleY, top); from < n;) {
        const TcharWithAttr& first = t.Chars[size_t(from)];
        if (!all && t.BelowRows(first, rc.ScaleY, bottom)) break;
        int last = from;
        while (last + 1 < n && !t.Chars[size_t(last)].endsLine())
            ++last;
        if (all || lineReaches(first, rc, top, bottom)) {
            const QByteArray key = lineKey(t, rc, from, last);
            auto it = lines_.find(key);
            if (it == lines_.end()) it = lines_.insert(key, Entry{prepareLine(t, rc, from, last)});
            it->used = now;
            ++used;
            for (const PreparedRun& run : it->line)
                paintRun(canvas, run, ox, oy + runTop(run, first.Cache.Top, rc.ScaleY) - run.top,
                         coverage);
        }
        from = last + 1;
    }
    // Lines neither painted now nor the time before are gone or changed.
    if (lines_.size() > 2 * used + 64) {
        for (auto it = lines_.begin(); it != lines_.end();)
            it = it->used + 1 < now ? lines_.erase(it) : std::next(it);
    }
}

QByteArray LineRunCache::lineInk(const ttext& t, const RenderContext& rc, int from, int last,
                                 int32_t& top, int32_t& end) {
    const std::lock_guard<std::mutex> lock(guard_);
    QByteArray key = lineKey(t, rc, from, last);
    auto it = lines_.find(key);
    if (it == lines_.end()) it = lines_.insert(key, Entry{prepareLine(t, rc, from, last)});
    // Kept for the paint that follows.
    it->used = generation_;
    top = INT32_MAX;
    end = INT32_MIN;
    const double lineTop = t.Chars[size_t(from)].Cache.Top;
    for (const PreparedRun& run : it->line) {
        const int32_t moved = runTop(run, lineTop, rc.ScaleY) - run.top;
        top = std::min(top, run.inkTop + moved);
        end = std::max(end, run.inkEnd + moved);
    }
    if (top >= end) top = end = 0; // nothing to paint
    return key;
}

void LineRunCache::clear() {
    const std::lock_guard<std::mutex> lock(guard_);
    lines_.clear();
    coverage_.reset();
}

} // namespace papyrin
