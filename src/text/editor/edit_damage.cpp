#include "text/editor/edit_damage.h"

#include "document/render_context.h"
#include "text/text.h"
#include "text/text_metrics.h"

#include <algorithm>
#include <cmath>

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
    const TcharWithAttr* previous = nullptr;
    double own = 0;
    for (int i = from; i <= last; ++i) {
        const TcharWithAttr& c = t.Chars[size_t(i)];
        // Letters of one run share their font.
        if (!previous || c.Size != previous->Size || c.Shift != previous->Shift ||
            c.CharFont != previous->CharFont)
            own = t.FontOf(c).ascent() / MeasureScale;
        previous = &c;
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

// Calls f(from, last) for every line that may paint into the rows of `visible`, from the
// one that holds `from` on, until f returns false.
template <typename F>
void forLinesIn(const ttext& t, double scaleY, const QRect& visible, int from, F f) {
    const int n = static_cast<int>(t.Chars.size());
    for (int i = t.LineBegin(std::max(from, t.FirstLineReaching(scaleY, visible.top()))); i < n;) {
        if (t.BelowRows(t.Chars[size_t(i)], scaleY, visible.bottom() + 1)) break;
        const int last = t.LineEnd(i);
        if (!f(i, last)) break;
        i = last + 1;
    }
}

QRect rows(const QRect& whole, int32_t top, int32_t end) {
    return QRect(whole.left(), top, whole.width(), end - top);
}

// Rows a line may paint beyond what its top and the text's reach give (the rim of
// outlined letters, rounding): where a line's letters are not known, they may be from a
// reach above its top to two below.
constexpr int Slack = 6;

int32_t reachTop(double top, double reach, double scaleY) {
    return int32_t(std::floor((top - reach) * scaleY)) - Slack;
}

int32_t reachEnd(double top, double reach, double scaleY) {
    return int32_t(std::ceil((top + 2 * reach) * scaleY)) + Slack;
}

} // namespace

EditDamage::EditDamage(const ttext& t, const RenderContext& rc, const QRect& visible) {
    int first = 0, last = 0;
    // Only a laid-out text whose lines are found by their tops, with nothing selected
    // (the key replaces a selection) and no ruling (which does not move with the lines).
    noted_ = !t.Chars.empty() && !t.UnlaidRange(first, last) && t.TopsGrow() &&
             t.Ruling <= RulingPlain && t.SelStart == t.SelEnd;
    if (!noted_) return;
    const int n = static_cast<int>(t.Chars.size());
    notedCount_ = n;
    const int caret = std::clamp(t.SelStart, 0, n - 1);
    notedFrom_ = t.LineBegin(std::max(0, t.LineBegin(caret) - 1));
    // To the end of the caret's paragraph, and of the next one when the caret stands on
    // the break that Delete takes away.
    notedTo_ = caret;
    const int breaks = t.Chars[size_t(caret)].isParagraphBreak() ? 2 : 1;
    for (int seen = 0; notedTo_ < n - 1; ++notedTo_)
        if (t.Chars[size_t(notedTo_)].isParagraphBreak() && ++seen == breaks) break;
    forLinesIn(t, rc.ScaleY, visible, notedFrom_, [&](int from, int to) {
        if (from > notedTo_) return false;
        Shown line;
        line.from = from;
        line.top = t.Chars[size_t(from)].Cache.Top;
        line.key = t.LineInk(rc, from, to, line.inkTop, line.inkEnd);
        shown_.push_back(std::move(line));
        return true;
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

const EditDamage::Shown* EditDamage::shownLine(int from) const {
    for (const Shown& line : shown_)
        if (line.from == from) return &line;
    return nullptr;
}

bool EditDamage::compare(const ttext& t, const RenderContext& rc, const QRect& whole,
                         const QRect& visible, EditRepaint& out) const {
    int from = 0; // the lines from here on kept their layout but moved by `by` cm
    double by = 0;
    if (!noted_ || first_ < 0 || t.Width() != width_ || t.LayoutCount() != layouts_ + 1 ||
        !t.LastMove(from, by) || !t.TopsGrow() || t.SelStart != t.SelEnd)
        return false;
    const int n = static_cast<int>(t.Chars.size());
    const int added = n - notedCount_;
    // The lines laid out anew, before the key and now, must be among the noted ones.
    const int changed = t.LineBegin(first_);
    if (changed < notedFrom_ || from - added - 1 > notedTo_) return false;
    const double scaleY = rc.ScaleY, reach = t.ReachCap();
    const int dy = int(std::lround(by * scaleY));
    if (by != 0 && dy == 0) return false;
    // Moved lines keep their pixels, moved from the highest row they painted in on: the
    // first one's letters (rounding moves a run by a row more or less than its line), the
    // others' reach. The first one must be in view.
    int32_t source = INT32_MAX;
    if (dy != 0 && from < n) {
        const int firstEnd = t.LineEnd(from);
        int32_t inkTop = 0, inkEnd = 0;
        t.LineInk(rc, from, firstEnd, inkTop, inkEnd);
        const double top = t.Chars[size_t(from)].Cache.Top;
        source = inkTop < inkEnd ? inkTop - dy - 1 : reachTop(top - by, reach, scaleY);
        forLinesIn(t, scaleY, visible, firstEnd + 1, [&](int i, int) {
            source = std::min(source, reachTop(t.Chars[size_t(i)].Cache.Top - by, reach, scaleY));
            return true;
        });
        if (source < std::max(1, visible.top()) || source > visible.bottom()) return false;
        out.moved = rows(whole, source, whole.bottom() + 1).intersected(visible);
        out.dy = dy;
    }
    const bool scrolls = !out.moved.isEmpty();
    const int32_t target = scrolls ? source + dy : INT32_MAX;
    // Pixels of a line that stays: painted again where moved pixels cover them and where
    // they were moved to.
    auto overMoved = [&](int32_t inkTop, int32_t inkEnd) {
        if (!scrolls || inkTop >= inkEnd) return;
        if (inkEnd > target) out.paint += rows(whole, std::max(inkTop, target), inkEnd);
        if (inkEnd > source) out.paint += rows(whole, std::max(inkTop, source) + dy, inkEnd + dy);
    };
    // The lines before the changed ones stayed.
    if (scrolls)
        forLinesIn(t, scaleY, visible, 0, [&](int i, int) {
            if (i >= changed) return false;
            const double top = t.Chars[size_t(i)].Cache.Top;
            const Shown* line = shownLine(i);
            overMoved(line ? line->inkTop : reachTop(top, reach, scaleY),
                      line ? line->inkEnd : reachEnd(top, reach, scaleY));
            return true;
        });
    // The changed lines, now: those that look different or stand elsewhere are painted.
    auto wasChanged = [&](const Shown& line) {
        return line.from >= changed && line.from < from - added;
    };
    std::vector<bool> kept(shown_.size(), false);
    forLinesIn(t, scaleY, visible, changed, [&](int i, int last) {
        if (i >= from) return false;
        int32_t inkTop = 0, inkEnd = 0;
        const QByteArray key = t.LineInk(rc, i, last, inkTop, inkEnd);
        const double top = t.Chars[size_t(i)].Cache.Top;
        bool same = false;
        for (size_t k = 0; k < shown_.size() && !same; ++k)
            if (!kept[k] && wasChanged(shown_[k]) && shown_[k].top == top && shown_[k].key == key)
                same = kept[k] = true;
        if (same)
            overMoved(inkTop, inkEnd);
        else if (inkTop < inkEnd)
            out.paint += rows(whole, inkTop, inkEnd);
        return true;
    });
    // And before the key: where those that changed stood, and where their pixels went.
    for (size_t k = 0; k < shown_.size(); ++k) {
        const Shown& line = shown_[k];
        if (!wasChanged(line) || kept[k] || line.inkTop >= line.inkEnd) continue;
        out.paint += rows(whole, line.inkTop, line.inkEnd);
        if (scrolls && line.inkEnd > source)
            out.paint += rows(whole, std::max(line.inkTop, source) + dy, line.inkEnd + dy);
    }
    // The moved lines in view that rounding moves by another number of rows: where they
    // paint now, and a row more each way for where their pixels went.
    if (scrolls)
        forLinesIn(t, scaleY, visible, from, [&](int i, int last) {
            if (lineMovesBy(t, i, last, by, scaleY, dy)) return true;
            int32_t inkTop = 0, inkEnd = 0;
            t.LineInk(rc, i, last, inkTop, inkEnd);
            if (inkTop < inkEnd) out.paint += rows(whole, inkTop - 1, inkEnd + 1);
            return true;
        });
    // The bottom edge of a box that grew or shrank.
    if (t.Height() != height_) {
        const int edge = int(std::floor(std::min(t.Height(), height_) * scaleY)) - std::abs(dy) - 3;
        out.paint += rows(whole, edge, whole.bottom() + 1);
    }
    out.paint &= whole;
    return true;
}

} // namespace papyrin
