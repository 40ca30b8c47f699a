// Word wrap, layout of lines and characters, fitting the box, cells, caret and hits.
#include "text/text.h"

#include "document/program_state.h"
#include "platform/numbers.h"
#include "text/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace papyrin {
namespace {

// Cells smaller than this (a corrupt record) are not laid out as cells.
constexpr double MinCell = 1e-3;

bool isDigitCellChar(uint8_t ch) {
    return ch && std::strchr("%*+-/0123456789:<=>", ch);
}
bool isOutsideAllCells(uint8_t ch) {
    return ch && std::strchr("!\"'(),.:;?", ch);
}

} // namespace

const MeasuredFont& ttext::FontOf(const TcharWithAttr& c) const {
    const double points = c.Shift != 0 ? c.Size * IndexScale : c.Size;
    return measuredFont(c.CharFont ? c.CharFont->Name : FontName,
                        c.CharFont ? c.CharFont->Style : FontStyle, points);
}

double ttext::CharWidthCm(const TcharWithAttr& c) const {
    const MeasuredFont& f = FontOf(c);
    return (f.advance(c.Glyph) + f.advance(c.Glyph2)) / MeasureScale;
}

bool ttext::HasCellRuling() const {
    return Ruling > RulingSchoolLowerBandDotted && CellWidth >= MinCell && CellHeight >= MinCell &&
           std::isfinite(CellWidth) && std::isfinite(CellHeight);
}

bool ttext::IsCellChar(int i) const {
    if (Ruling != RulingDigitCells && Ruling != RulingAllCells) return false;
    if (!HasCellRuling()) return false;
    const TcharWithAttr& c = Chars[i];
    if (c.Shift != 0 || c.isParagraphBreak() || c.SoftBreak) return false;
    if (Ruling == RulingAllCells) return !isOutsideAllCells(c.Ch);
    return isDigitCellChar(c.Ch) || (c.Ch == ' ' && i > 0 && isDigitCellChar(Chars[i - 1].Ch));
}

double ttext::WrapWidth(int i) const {
    return IsCellChar(i) ? CellWidth : CharWidthCm(Chars[i]);
}

bool ttext::IsBreakSpace(const TcharWithAttr& c) const {
    return c.Ch == ' ' || (c.Ch == 144 && SchoolFontClass(FaceOf(c)) == 4);
}

bool ttext::IsBreakOpportunity(const TcharWithAttr& c) const {
    return IsBreakSpace(c) || c.Ch == '-';
}

// ---- Word wrap -------------------------------------------------------------------------

int ttext::Wrap(int start, int stopAfter, bool local) {
    const int n = static_cast<int>(Chars.size());
    const double avail = Width() - InnerLeft - InnerRight;
    std::vector<std::pair<int, bool>> before; // old soft breaks of a local wrap
    double c = 0, sinceOpportunity = 0;
    int opportunity = -1;
    int i = start;
    for (; i < n; ++i) {
        TcharWithAttr& ch = Chars[i];
        if (local) {
            before.emplace_back(i, ch.SoftBreak);
            ch.SoftBreak = false;
        }
        if (ch.isParagraphBreak()) {
            c = 0;
            opportunity = -1;
            if (local && i > stopAfter) break;
            continue;
        }
        const double w = WrapWidth(i);
        c += w;
        sinceOpportunity += w;
        int broken = -1;
        if (c > avail) {
            if (IsBreakSpace(ch) || opportunity < 0) {
                broken = i;
                c = 0;
            } else {
                broken = opportunity;
                c = sinceOpportunity;
            }
            Chars[broken].SoftBreak = true;
            opportunity = -1;
        }
        if (broken != i && IsBreakOpportunity(ch)) {
            opportunity = i;
            sinceOpportunity = 0;
        }
        if (local && broken > stopAfter && before[broken - start].second) {
            // The break is where it was: the lines after it stay as they are.
            for (auto it = before.begin() + (broken - start) + 1; it != before.end(); ++it)
                Chars[it->first].SoftBreak = it->second;
            return broken;
        }
    }
    return std::min(i, n - 1);
}

void ttext::Relayout() {
    for (TcharWithAttr& c : Chars) {
        c.SoftBreak = false;
        c.Cache.Valid = false;
    }
    MarkUnlaid(0, INT_MAX);
    Wrap(0, 0, false);
}

void ttext::RelayoutAround(int index) {
    const int n = static_cast<int>(Chars.size());
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    auto separates = [&](int i) { return Chars[i].Ch == ' ' || Chars[i].isParagraphBreak(); };
    int wordStart = index;
    while (wordStart > 0 && !separates(wordStart - 1))
        --wordStart;
    int wordEnd = index;
    while (wordEnd < n - 1 && !separates(wordEnd))
        ++wordEnd;
    const int start = LineBegin(wordStart);
    const int last = Wrap(start, wordEnd, true);
    ClearCaches(start, last);
}

// ---- Lines -----------------------------------------------------------------------------

int ttext::LineEnd(int i) const {
    const int n = static_cast<int>(Chars.size());
    while (i < n - 1 && !Chars[i].endsLine())
        ++i;
    return i;
}

int ttext::LineBegin(int i) const {
    while (i > 0 && !Chars[i - 1].endsLine())
        --i;
    return i;
}

void ttext::ClearCaches(int from, int to) {
    const int n = static_cast<int>(Chars.size());
    if (n == 0) {
        MarkUnlaid(0, INT_MAX);
        return;
    }
    if (to < 0 || to >= n) to = n - 1;
    // Whole lines: the layout then meets a kept line at its start, where it can tell
    // whether the lines after the changed ones stay as they were or only move.
    from = LineBegin(std::clamp(from, 0, n - 1));
    to = LineEnd(to);
    for (int i = from; i <= to; ++i)
        Chars[i].Cache.Valid = false;
    MarkUnlaid(from, to);
}

void ttext::MarkUnlaid(int from, int to) {
    const int n = static_cast<int>(Chars.size());
    // Characters inserted or removed since the range was taken moved its end.
    if (unlaidFrom_ <= unlaidTo_ && n != unlaidCount_) unlaidTo_ = INT_MAX;
    unlaidFrom_ = std::min(unlaidFrom_, from);
    unlaidTo_ = std::max(unlaidTo_, to);
    unlaidCount_ = n;
}

bool ttext::UnlaidRange(int& first, int& last) const {
    const int n = static_cast<int>(Chars.size());
    if (n == 0) return false;
    if (n != unlaidCount_) {
        first = 0;
        last = n - 1;
        return true;
    }
    if (unlaidFrom_ > unlaidTo_ || unlaidFrom_ >= n) return false;
    first = unlaidFrom_;
    last = std::min(unlaidTo_, n - 1);
    return true;
}

double ttext::LineWidth(int i) const {
    const int end = LineEnd(i);
    double d = 0;
    for (int k = i; k <= end; ++k) {
        const TcharWithAttr& c = Chars[k];
        if (k == end && (c.isParagraphBreak() || (c.SoftBreak && IsBreakSpace(c)))) break;
        d += WrapWidth(k);
    }
    return d;
}

double ttext::LineStartX(int i) const {
    double x = InnerLeft;
    if (Alignment != 0 && i < static_cast<int>(Chars.size())) {
        const double d = LineWidth(i);
        if (d + InnerRight >= Width())
            x = InnerLeft;
        else if (Alignment == 1)
            x = Width() - d - InnerRight;
        else
            x = (Width() - d) / 2;
    }
    if (i < static_cast<int>(Chars.size()) && IsCellChar(i))
        x = std::floor(x / CellWidth) * CellWidth + (CellWidth - CharWidthCm(Chars[i])) / 2;
    return x;
}

double ttext::LineTop(double a, const LayoutState& s) const {
    const bool cells = HasCellRuling();
    if (s.firstLine) {
        if (!cells) return InnerTop + FirstLineExtra;
        return std::floor((FirstLineExtra + InnerTop + a) / CellHeight + 0.95) * CellHeight - a -
               (CellHeight - a) * VCenter / 2;
    }
    if (cells) {
        const double h = s.h > 0 ? s.h : a;
        // Whole cells per line; at least one, so that narrow spacing never stacks lines.
        const double k = std::max(1, nearest(LineSpacing / 100.0));
        return std::floor((a + s.t + k * h) / CellHeight + 0.95) * CellHeight - a -
               (CellHeight - h) * VCenter / 2;
    }
    if (s.h > 0 && !HasSchoolRuling()) return s.t + s.h * LineSpacing / 100.0;
    return s.t + BasePitch();
}

void ttext::BeginLine(int i, LayoutState& s, bool probe) {
    const int n = static_cast<int>(Chars.size());
    double a = 0;
    if (i >= n) {
        a = Ascent; // an empty line: the object's font
    } else {
        if (s.firstLine && !probe) FirstLineExtra = 0;
        const int end = LineEnd(i);
        for (int k = i; k <= end; ++k) {
            const TcharWithAttr& c = Chars[k];
            a = std::max(a, FontOf(c).ascent() / MeasureScale);
            if (s.firstLine && !probe && c.Shift > 0)
                FirstLineExtra = std::max(FirstLineExtra, 1.2 * c.Size * 0.035 * IndexScale);
        }
    }
    s.t = LineTop(a, s);
    s.a = a;
    s.h = 0;
    s.x = LineStartX(i);
    s.lineStart = false;
}

void ttext::LayoutStep(int i, LayoutState& s) {
    TcharWithAttr& c = Chars[i];
    LayoutCache& k = c.Cache;
    if (!k.Valid) {
        if (s.lineStart) BeginLine(i, s, false);
        const MeasuredFont& f = FontOf(c);
        const double height = (HasCellRuling() ? f.ascent() : f.height()) / MeasureScale - c.Shift;
        const double g2 = f.advance(c.Glyph2) / MeasureScale;
        double w = f.advance(c.Glyph) / MeasureScale + g2;
        if (i + 1 < static_cast<int>(Chars.size()) && IsCellChar(i + 1)) {
            // Centre the next character in the cell after this one.
            w = (std::floor(s.x / CellWidth) + 1.5) * CellWidth - s.x -
                CharWidthCm(Chars[i + 1]) / 2;
            if (w <= 0) w += CellWidth;
        }
        s.h = std::max(s.h, height);
        k = LayoutCache{true, k.Filler, s.x, s.t, s.h, s.a, w, g2};
        unfitFrom_ = std::min(unfitFrom_, i);
        unfitTo_ = std::max(unfitTo_, i);
    }
    reachCap_ = std::max({reachCap_, k.LineHeight, c.Size * 0.035});
    s.x = k.X + k.Advance;
    s.t = k.Top;
    s.h = k.LineHeight;
    s.a = k.Ascent;
    if (c.endsLine()) {
        s.lineStart = true;
        s.firstLine = false;
    }
}

void ttext::NoteMove(int from, double by, bool& moves) {
    const int n = static_cast<int>(Chars.size());
    if (by != 0)
        for (int m = from; m < n; ++m)
            Chars[m].Cache.Top += by;
    if (lastMoveFrom_ >= 0) moves = false;
    lastMoveFrom_ = from;
    lastMoveBy_ = by;
}

bool ttext::LastMove(int& from, double& by) const {
    if (lastMoveFrom_ < 0 || lastMoveFrom_ > static_cast<int>(Chars.size())) return false;
    from = lastMoveFrom_;
    by = lastMoveBy_;
    return true;
}

void ttext::LayoutAll() {
    const int n = static_cast<int>(Chars.size());
    int start = 0, last = n - 1;
    if (!UnlaidRange(start, last)) return;
    LayoutState s;
    start = LineBegin(start);
    if (start > 0) {
        // The lines before are laid out: go on from the end of the one before.
        const LayoutCache& k = Chars[start - 1].Cache;
        s = LayoutState{k.X + k.Advance, k.Top, k.LineHeight, k.Ascent, true, false};
    }
    bool redone = false; // the previous character was laid out anew
    ++layoutCount_;
    lastMoveFrom_ = -1;
    bool moves = true; // the lines moved in one place at most
    for (int i = start; i < n; ++i) {
        const LayoutCache& k = Chars[i].Cache;
        // Past everything left to do, in a line that held: the rest stays as it is.
        if (k.Valid && !redone && i > last) break;
        if (k.Valid && redone) {
            // A kept line after changed ones holds only when it starts where it did.
            bool holds = s.lineStart;
            if (holds) {
                LayoutState probe = s;
                BeginLine(i, probe, true);
                holds = probe.x == k.X && probe.a == k.Ascent;
                // A line only moved up or down (the changed paragraph gained or lost a
                // line): without cells each line's top follows the one before by its
                // own pitch, so every later line moves by the same amount and keeps the
                // rest of its layout.
                const double moved = probe.t - k.Top;
                if (holds && moved != 0 && HasCellRuling()) holds = false;
                if (holds) NoteMove(i, moved, moves);
            }
            if (!holds) {
                // From here on, not from the start of the line: the part before it was
                // just laid out.
                for (int m = i; m < n; ++m)
                    Chars[m].Cache.Valid = false;
                last = n - 1;
            }
        }
        redone = !Chars[i].Cache.Valid;
        if (redone && lastMoveFrom_ >= 0) moves = false;
        LayoutStep(i, s);
    }
    // Laid out to the end: nothing after the changed lines.
    if (moves && lastMoveFrom_ < 0) lastMoveFrom_ = n, lastMoveBy_ = 0;
    if (!moves) lastMoveFrom_ = -1;
    unlaidFrom_ = n;
    unlaidTo_ = -1;
    unlaidCount_ = n;
}

// ---- Finding lines ---------------------------------------------------------------------

namespace {
// Rows a line's letters may reach beyond the room its top and height give it (the rim of
// outlined letters), with one more for rounding.
constexpr int ReachSlack = 5;
} // namespace

bool ttext::TopsGrow() const {
    // Cells round each top to the grid, a negative spacing turns the lines upwards.
    return !HasCellRuling() && LineSpacing >= 0 && FontSize >= 0 && reachCap_ >= 0;
}

int ttext::FirstLineReaching(double scaleY, int32_t top) const {
    if (!TopsGrow() || !(scaleY > 0)) return 0;
    // A line whose top is this far above the rows reaches down into none of them.
    const double limit = (top - ReachSlack) / scaleY - 2 * reachCap_;
    const auto first = std::partition_point(Chars.begin(), Chars.end(),
                                            [limit](const auto& c) { return c.Cache.Top < limit; });
    if (first == Chars.end()) return static_cast<int>(Chars.size());
    return LineBegin(static_cast<int>(first - Chars.begin()));
}

bool ttext::BelowRows(const TcharWithAttr& lineStart, double scaleY, int32_t bottom) const {
    return TopsGrow() && (lineStart.Cache.Top - reachCap_) * scaleY - ReachSlack >= bottom;
}

// ---- Fitting ---------------------------------------------------------------------------

void ttext::FitBox() {
    if (AutoFit) {
        if (!(Editing && FixedSize == 0)) {
            SetWidth(0);
            SetHeight(0);
        }
        AutoFit = false;
    }
    LayoutAll();
    const int n = static_cast<int>(Chars.size());
    double right = InnerLeft, top, lineHeight;
    // The box only grows: the line ends it held before it changed need no second look.
    int from = 0, to = n - 1;
    if (Width() == fitWidth_) {
        from = unfitFrom_;
        to = std::min(unfitTo_, n - 1);
    }
    for (int i = from; i <= to; ++i) {
        const TcharWithAttr& c = Chars[i];
        if (c.isParagraphBreak() || (c.SoftBreak && IsBreakSpace(c))) continue;
        right = std::max(right, c.Cache.X + c.Cache.Advance);
    }
    if (n == 0 || Chars.back().isParagraphBreak()) {
        // The caret's empty line after the last paragraph break.
        LayoutState s;
        if (n > 0) {
            const LayoutCache& k = Chars.back().Cache;
            s.firstLine = false;
            s.t = k.Top;
            s.h = k.LineHeight;
        }
        BeginLine(n, s, n > 0);
        top = s.t;
        lineHeight = 0;
    } else {
        top = Chars.back().Cache.Top;
        lineHeight = Chars.back().Cache.LineHeight;
    }
    double width = right + InnerRight;
    const double height =
        top + std::max(FontSize * 0.035, lineHeight) * LineSpacing / 100.0 + InnerBottom;
    if (HasCellRuling()) width = std::ceil(width / CellWidth - 1e-9) * CellWidth;
    if (height > Height()) SetHeight(height);
    const bool widened = width > Width();
    if (widened) SetWidth(width);
    fitWidth_ = Width();
    unfitFrom_ = INT_MAX;
    unfitTo_ = -1;
    // Aligned lines were placed in the narrower box. Placed anew, their ends are looked at
    // by the next fit, as every line end was before.
    if (widened && Alignment != 0) {
        ClearCaches();
        LayoutAll();
    }
}

// ---- Caret and hits --------------------------------------------------------------------

CaretPlace ttext::CaretAt(int index) {
    LayoutAll();
    const ProgramState& st = state();
    const int n = static_cast<int>(Chars.size());
    index = std::clamp(index, 0, n);
    double x, top;
    const TcharWithAttr* font = nullptr;
    if (n == 0) {
        x = InnerLeft;
        top = InnerTop + FirstLineExtra;
    } else if (index < n) {
        const LayoutCache& k = Chars[index].Cache;
        x = k.X;
        top = k.Top;
        font = &Chars[index];
        if (index > 0 && Chars[index].endsLine() && !Chars[index - 1].endsLine())
            font = &Chars[index - 1];
    } else if (Chars.back().isParagraphBreak()) {
        LayoutState s;
        const LayoutCache& k = Chars.back().Cache;
        s.firstLine = false;
        s.t = k.Top;
        s.h = k.LineHeight;
        BeginLine(n, s, true);
        x = s.x;
        top = s.t;
    } else {
        const LayoutCache& k = Chars.back().Cache;
        x = k.X + k.Advance;
        top = k.Top;
        font = &Chars.back();
    }
    const double height = font
                              ? FontOf(*font).height() / MeasureScale
                              : measuredFont(FontName, FontStyle, FontSize).height() / MeasureScale;
    CaretPlace p;
    tryNearest(x * st.ScaleX, p.x);
    tryNearest(top * st.ScaleY, p.top);
    tryNearest(height * st.ScaleY, p.height);
    return p;
}

int ttext::HitPoint(int32_t px, int32_t py) {
    LayoutAll();
    const int n = static_cast<int>(Chars.size());
    if (n == 0) return 0;
    const double x = px / state().ScaleX, y = py / state().ScaleY;
    // The line: the last one whose top is above the point.
    int line = 0;
    for (int i = 0; i < n; i = LineEnd(i) + 1) {
        if (Chars[i].Cache.Top > y) break;
        line = i;
    }
    const int end = LineEnd(line);
    for (int i = line; i <= end; ++i) {
        const LayoutCache& k = Chars[i].Cache;
        if (x < k.X + k.Advance / 2) return i;
    }
    return Chars[end].endsLine() ? end : end + 1;
}

} // namespace papyrin
