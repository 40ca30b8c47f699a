#include "text/editor/edit_damage.h"

#include "document/render_context.h"
#include "text/text.h"
#include "text/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace papyrin {
namespace {

// Whether something drawn at the row nearest cm * scaleY moves by exactly dy rows when
// cm goes from `before` to `after`; a value too close to halfway between two rows to tell
// counts as not.
bool movesBy(double before, double after, double scaleY, int dy) {
    const double a = before * scaleY, b = after * scaleY;
    auto halfway = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 1e-6; };
    return !halfway(a) && !halfway(b) && std::lround(b) - std::lround(a) == dy;
}

// Whether every run of the line from..last (and the writing line of a gap) moves by dy
// rows when the line's top moved by `by`, computed as the drawing places them.
bool lineMovesBy(const ttext& t, int from, int last, double by, double scaleY, int dy) {
    const double after = t.Chars[size_t(from)].Cache.Top, before = after - by;
    for (int i = from; i <= last; ++i) {
        const TcharWithAttr& c = t.Chars[size_t(i)];
        const double own = t.FontOf(c).ascent() / MeasureScale;
        // A run's top: its line's top, lowered by the line's ascent less its own, raised
        // by its shift.
        if (!movesBy(before - c.Shift + c.Cache.Ascent - own,
                     after - c.Shift + c.Cache.Ascent - own, scaleY, dy))
            return false;
        if (c.Gap && !movesBy(before + c.Cache.Ascent, after + c.Cache.Ascent, scaleY, dy))
            return false;
    }
    return true;
}

// Calls f(from, last) for every line that may paint into the rows of `visible`.
template <typename F> void forLinesIn(const ttext& t, double scaleY, const QRect& visible, F f) {
    const int n = static_cast<int>(t.Chars.size());
    for (int i = t.FirstLineReaching(scaleY, visible.top()); i < n;) {
        if (t.BelowRows(t.Chars[size_t(i)], scaleY, visible.bottom() + 1)) break;
        const int last = t.LineEnd(i);
        f(i, last);
        i = last + 1;
    }
}

QRect rows(const QRect& whole, int32_t top, int32_t end) {
    return QRect(whole.left(), top, whole.width(), end - top);
}

} // namespace

EditDamage::EditDamage(const ttext& t, const RenderContext& rc, const QRect& visible) {
    int first = 0, last = 0;
    // Only a laid-out text whose lines are found by their tops, with nothing selected
    // (the key replaces a selection) and no ruling (which does not move with the lines).
    noted_ = !t.Chars.empty() && !t.UnlaidRange(first, last) && t.TopsGrow() &&
             t.Ruling <= RulingPlain && t.SelStart == t.SelEnd;
    if (!noted_) return;
    forLinesIn(t, rc.ScaleY, visible, [&](int from, int to) {
        Shown line;
        line.top = t.Chars[size_t(from)].Cache.Top;
        line.key = t.LineInk(rc, from, to, line.inkTop, line.inkEnd);
        shown_.push_back(std::move(line));
    });
}

EditDamage::EditDamage(const ttext& t) {
    edited(t);
}

void EditDamage::edited(const ttext& t) {
    width_ = t.Width();
    height_ = t.Height();
    layouts_ = t.LayoutCount();
    count_ = static_cast<int>(t.Chars.size());
    if (!t.UnlaidRange(first_, last_)) first_ = last_ = -1;
    if (last_ >= 0 && last_ + 1 < count_) nextTop_ = t.Chars[size_t(last_ + 1)].Cache.Top;
}

QRect EditDamage::changed(const ttext& t, double scaleY, const QRect& whole) const {
    // Nothing left to lay out, or a box that changed its width (aligned lines move): the
    // edit's reach is unknown.
    if (first_ < 0 || t.Width() != width_ || int(t.Chars.size()) != count_) return whole;
    const TcharWithAttr& first = t.Chars[size_t(first_)];
    const double pitch = std::max(first.Cache.LineHeight, t.BasePitch());
    // A line above and below: raised and lowered letters and the rim of outlined ones.
    const int top = int(std::floor((first.Cache.Top - pitch) * scaleY)) - 4;
    int bottom = whole.bottom() + 1;
    const bool rest = last_ + 1 < count_ && t.Height() == height_ &&
                      t.Chars[size_t(last_ + 1)].Cache.Top == nextTop_;
    if (rest) bottom = int(std::ceil((nextTop_ + pitch) * scaleY)) + 4;
    return QRect(whole.left(), top, whole.width(), bottom - top).intersected(whole);
}

EditRepaint EditDamage::repaint(const ttext& t, const RenderContext& rc, const QRect& whole,
                                const QRect& visible) const {
    EditRepaint out;
    if (!compare(t, rc, whole, visible, out)) {
        out = EditRepaint{};
        out.paint = changed(t, rc.ScaleY, whole);
    }
    return out;
}

bool EditDamage::compare(const ttext& t, const RenderContext& rc, const QRect& whole,
                         const QRect& visible, EditRepaint& out) const {
    if (!noted_ || t.Width() != width_ || t.LayoutCount() > layouts_ + 1 || !t.TopsGrow() ||
        t.SelStart != t.SelEnd)
        return false;
    const double scaleY = rc.ScaleY;
    std::vector<Shown> shown = shown_;
    // The lines from `moving` on only moved by `by` (cm), if the layout after the key
    // moved them.
    int moving = static_cast<int>(t.Chars.size());
    double by = 0;
    int dy = 0;
    if (t.LayoutCount() == layouts_ + 1 && t.LastMove(moving, by))
        dy = int(std::lround(by * scaleY));
    // Lines stand at least a row apart: a little below the moved lines' first top tells
    // them from the ones before.
    const double movedFrom = moving < int(t.Chars.size())
                                 ? t.Chars[size_t(moving)].Cache.Top - by - 1e-9
                                 : std::numeric_limits<double>::infinity();
    // Their pixels move from the highest row they painted in on.
    int32_t source = INT32_MAX;
    if (dy != 0)
        for (Shown& line : shown)
            if (line.top >= movedFrom) {
                line.kept = true;
                if (line.inkTop < line.inkEnd) source = std::min(source, line.inkTop);
            }
    // The box's top edge stays where it is.
    if (source < 1 || source == INT32_MAX) {
        dy = 0;
        for (Shown& line : shown)
            line.kept = false;
    } else {
        out.moved = rows(whole, source, whole.bottom() + 1).intersected(visible);
        if (out.moved.isEmpty()) {
            dy = 0;
            for (Shown& line : shown)
                line.kept = false;
        }
    }
    out.dy = dy;
    const int32_t target = out.moved.isEmpty() ? INT32_MAX : source + dy;
    forLinesIn(t, scaleY, visible, [&](int from, int to) {
        const double top = t.Chars[size_t(from)].Cache.Top;
        if (from >= moving && dy != 0) {
            // Moved with the pixels, unless rounding moves it by another number of rows:
            // then where it paints now, and a row more each way for where its pixels went.
            if (lineMovesBy(t, from, to, by, scaleY, dy)) return;
            int32_t inkTop = 0, inkEnd = 0;
            t.LineInk(rc, from, to, inkTop, inkEnd);
            if (inkTop < inkEnd) out.paint += rows(whole, inkTop - 1, inkEnd + 1);
            return;
        }
        int32_t inkTop = 0, inkEnd = 0;
        const QByteArray key = t.LineInk(rc, from, to, inkTop, inkEnd);
        auto same = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) {
            return !s.kept && s.top == top && s.key == key;
        });
        // A line that stayed as it was is painted only where moved pixels cover it.
        if (same != shown.end()) {
            same->kept = true;
            if (inkEnd > target) out.paint += rows(whole, std::max(inkTop, target), inkEnd);
        } else if (inkTop < inkEnd) {
            out.paint += rows(whole, inkTop, inkEnd);
        }
    });
    for (const Shown& line : shown) {
        if (line.inkTop >= line.inkEnd) continue;
        // Where a line that changed or left stood, and where its pixels were moved to.
        if (!line.kept) out.paint += rows(whole, line.inkTop, line.inkEnd);
        if (line.top < movedFrom && line.inkEnd > source && dy != 0)
            out.paint += rows(whole, std::max(line.inkTop, source) + dy, line.inkEnd + dy);
    }
    // The bottom edge of a box that grew or shrank.
    if (t.Height() != height_) {
        const int edge = int(std::floor(std::min(t.Height(), height_) * scaleY)) - std::abs(dy) - 3;
        out.paint += rows(whole, edge, whole.bottom() + 1);
    }
    out.paint &= whole;
    return true;
}

} // namespace papyrin
