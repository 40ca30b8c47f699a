#include "text/editor/edit_damage.h"

#include "document/render_context.h"
#include "text/text.h"
#include "text/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// Rows a line may paint beyond what its top and the text's reach give (the rim of
// outlined letters, rounding).
constexpr int Slack = 6;

// The rows a line with this top may paint in, [first, end).
struct Rows {
    int first, end;
};

Rows lineRows(double top, double reach, double scaleY) {
    return {int(std::floor((top - reach) * scaleY)) - Slack,
            int(std::ceil((top + 2 * reach) * scaleY)) + Slack};
}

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

} // namespace

EditDamage::EditDamage(const ttext& t)
    : width_(t.Width()), height_(t.Height()), layouts_(t.LayoutCount()) {
    count_ = static_cast<int>(t.Chars.size());
    if (!t.UnlaidRange(first_, last_)) first_ = last_ = -1;
    if (last_ >= 0 && last_ + 1 < count_) {
        nextTop_ = t.Chars[size_t(last_ + 1)].Cache.Top;
        lastTop_ = t.Chars[size_t(last_)].Cache.Top;
    }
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
    if (!move(t, rc, whole, visible, out)) out.paint = changed(t, rc.ScaleY, whole);
    return out;
}

bool EditDamage::move(const ttext& t, const RenderContext& rc, const QRect& whole,
                      const QRect& visible, EditRepaint& out) const {
    const double scaleY = rc.ScaleY;
    int from = -1;
    double by = 0;
    // Only the move of the layout that followed this edit, in a text whose lines are
    // found by their tops and whose ruling does not stay where it is.
    if (first_ < 0 || t.Width() != width_ || int(t.Chars.size()) != count_ ||
        t.LayoutCount() != layouts_ + 1 || !t.LastMove(from, by) || from <= last_ ||
        !t.TopsGrow() || t.Ruling > RulingPlain || t.SelStart != t.SelEnd)
        return false;
    const int dy = int(std::lround(by * scaleY));
    const double reach = t.ReachCap();
    const double after = t.Chars[size_t(from)].Cache.Top, before = after - by;
    const Rows was = lineRows(before, reach, scaleY);
    // The box's top edge stays where it is.
    if (dy == 0 || was.first < 1 || lastTop_ > nextTop_) return false;
    out.moved = QRect(whole.left(), was.first, whole.width(), whole.bottom() + 1 - was.first)
                    .intersected(visible);
    if (out.moved.isEmpty()) return false;
    out.dy = dy;
    // The changed lines where they are now, and the moved rows that may hold what the
    // line before the moved ones showed.
    const int top = std::min(changed(t, scaleY, whole).top(), was.first + dy);
    const int bottom = std::max(lineRows(lastTop_, reach, scaleY).end + dy,
                                lineRows(t.Chars[size_t(from - 1)].Cache.Top, reach, scaleY).end) +
                       1;
    out.paint = QRect(whole.left(), top, whole.width(), bottom - top);
    // The moved lines in view that rounding moves by another number of rows: where they
    // paint now, and a row more each way for where their pixels went.
    const int n = static_cast<int>(t.Chars.size());
    for (int i = from; i < n;) {
        const int end = t.LineEnd(i);
        const Rows rows = lineRows(t.Chars[size_t(i)].Cache.Top, reach, scaleY);
        if (rows.first > visible.bottom()) break;
        if (rows.end >= visible.top() && !lineMovesBy(t, i, end, by, scaleY, dy)) {
            int32_t inkTop = rows.first, inkEnd = rows.end;
            t.LineInkRows(rc, i, end, inkTop, inkEnd);
            if (inkTop < inkEnd)
                out.paint += QRect(whole.left(), inkTop - 1, whole.width(), inkEnd - inkTop + 2);
        }
        i = end + 1;
    }
    // The bottom edge of a box that grew or shrank.
    if (t.Height() != height_) {
        const int edge = int(std::floor(std::min(t.Height(), height_) * scaleY)) - std::abs(dy) - 3;
        out.paint += QRect(whole.left(), edge, whole.width(), whole.bottom() + 1 - edge);
    }
    out.paint &= whole;
    return true;
}

} // namespace papyrin
