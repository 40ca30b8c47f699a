/*
 * A graph is a group whose first two children are its x and y axes, kept there by EnsureAxes, and
 * whose further children are the objects drawn for its items. Each Item holds a text and a
 * non-owning Object pointer. While the item is not shown it also owns its Parked object, and a
 * table item records which pairs have markers and keeps the markers of pairs that are outside.
 * XPos and YPos turn plane values into cm inside the group. RebuildGraph places the axes first,
 * since they set the margins these mappings use. It then rebuilds each item's object from its
 * text, adding the object as a child or parking it when the builder reports it hidden.
 */
#include "graphs/graf.h"

#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "graphs/axis.h"
#include "graphs/funktion.h"
#include "graphs/term.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "shapes/bezier.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// The type tag of a point marker, by which a table group tells its markers from its connecting
// line.
constexpr uint8_t PointCode = 13;
constexpr int32_t White = 0xFFFFFF, AreaGrey = 0xC0C0C0;
// Vertices an area gets along each curve at most (50 steps and the exact end).
constexpr int AreaSteps = 50;

// The qualified call runs Tsimple's own SetBounds and never an override such as TGraf's, which
// would rescale margins.
void place(Tsimple& object, double x, double y, double w, double h) {
    object.Tsimple::SetBounds(x, y, w, h);
}

// Every floating-point step of the line clipping either gives a finite value or stops it.
bool assignFinite(double& target, double value) {
    // On a non-finite value the target keeps its old value and the caller stops.
    if (!std::isfinite(value)) return false;
    target = value;
    return true;
}

// Items of the older format: a curve gets the x range, "x=a" becomes the vertical
// segment at a across the y range.
QByteArray convertVersion20Item(const QByteArray& item, const PlotRanges& r) {
    // A curve text gets ";[", the two x bounds and "]" appended, so an old curve runs across the
    // whole x range.
    if (item.startsWith('Y') || item.startsWith('y'))
        return item + ";[" + itemNumber(r.XMin) + ";" + itemNumber(r.XMax) + "]";
    if (item.startsWith('X') || item.startsWith('x')) {
        // mid(2) drops the first two characters, so "x=3" gives "3" and the segment
        // L(3;YMin;3;YMax).
        const QByteArray a = item.mid(2);
        return "L(" + a + ";" + itemNumber(r.YMin) + ";" + a + ";" + itemNumber(r.YMax) + ")";
    }
    return item;
}

} // namespace

std::unique_ptr<Tsimple> newItemObject(ItemKind kind) {
    switch (kind) {
    case ItemKind::Function:
        return std::make_unique<TFunktion>();
    case ItemKind::Line: {
        auto line = std::make_unique<TLine>();
        line->ArrowAtEnd = line->ArrowAtStart = false;
        return line;
    }
    case ItemKind::Point:
        return std::make_unique<TPunkt>();
    case ItemKind::Area: {
        auto area = std::make_unique<TPoly>();
        area->PenStyle = 5;
        area->PenWidth = 0;
        // A fill style of 1 is the one the table dialog names NoFill. An area has no outline, so
        // that style is replaced by 0.
        if (area->FillStyle == 1) area->FillStyle = 0;
        // White on white paper would show nothing, and the area has no outline.
        if ((area->FillColor & 0xFFFFFF) == White) area->FillColor = AreaGrey;
        area->Closed = true;
        return area;
    }
    case ItemKind::Table:
    case ItemKind::Unknown:
        break;
    }
    // Tables and unknown texts get an empty group, which BuildTable fills for a table.
    return std::make_unique<TKomplex>();
}

bool fitsItem(ItemKind kind, const Tsimple& object) {
    switch (kind) {
    case ItemKind::Function:
        return dynamic_cast<const TFunktion*>(&object) != nullptr;
    case ItemKind::Line:
        // The tag checks here and for an area reject an object whose class derives from TLine or
        // TPoly but carries another type tag.
        return object.TypeTag == 2 && dynamic_cast<const TLine*>(&object) != nullptr;
    case ItemKind::Point:
        return dynamic_cast<const TPunkt*>(&object) != nullptr;
    case ItemKind::Area:
        return object.TypeTag == 11 && dynamic_cast<const TPoly*>(&object) != nullptr;
    case ItemKind::Table:
    case ItemKind::Unknown:
        // Both need a plain group; a group with another tag, such as a nested graph, does not fit.
        return object.TypeTag == GroupCode && dynamic_cast<const TKomplex*>(&object) != nullptr;
    }
    return false;
}

TGraf::TGraf() {
    TypeTag = Code;
    EnsureAxes();
    Tsimple::SetBounds(0, 0, PlotWidth, PlotHeight);
}

TGraf::TGraf(Stream& s, RecordFormat format) : TKomplex(s, format) {
    TypeTag = Code;
    const bool v30 = format == RecordFormat::V30;
    const int32_t count = v30 ? s.readInt32() : s.readInt16();
    s.requireItems(count, v30 ? 4 : 3);
    std::vector<QByteArray> texts;
    for (int32_t i = 0; i < count; ++i)
        texts.push_back(v30 ? s.readLString() : readVersion20String(s));
    XMin = s.readDouble();
    XMax = s.readDouble();
    YMin = s.readDouble();
    YMax = s.readDouble();
    AutoAxes = s.readBool();
    auto real = [&] { return v30 ? s.readDouble() : s.readReal48(); };
    LeftMargin = real();
    TopMargin = real();
    PlotWidth = real();
    PlotHeight = real();
    if (v30) {
        XAxisVisible = s.readBool();
        YAxisVisible = s.readBool();
    } else {
        // The texts are converted only after the ranges are read, because the conversion writes
        // the current ranges into them.
        dropVersion20Caption(*this);
        for (QByteArray& t : texts)
            t = convertVersion20Item(t, Ranges());
    }
    for (QByteArray& t : texts)
        Items.push_back(Item{std::move(t), nullptr, nullptr, {}, {}});
    // The axes must hold slots 0 and 1 before pairing, which starts at slot 2.
    EnsureAxes();
    PairItemsWithChildren();
}

TGraf::~TGraf() = default;

// Writes the newer layout whatever format was read: a 32-bit count, doubles for the margins and
// plot size, and both visibility flags.
void TGraf::WriteRecord(Stream& s) const {
    TKomplex::WriteRecord(s);
    s.writeInt32(static_cast<int32_t>(Items.size()));
    for (const Item& item : Items)
        s.writeLString(item.Text);
    for (double v : {XMin, XMax, YMin, YMax})
        s.writeDouble(v);
    s.writeBool(AutoAxes);
    for (double v : {LeftMargin, TopMargin, PlotWidth, PlotHeight})
        s.writeDouble(v);
    s.writeBool(XAxisVisible);
    s.writeBool(YAxisVisible);
}

void TGraf::EnsureAxes() {
    // Example: children [axis, line] leave slot 1 without an axis, so a vertical axis is inserted
    // there and the line moves to slot 2.
    for (size_t i = 0; i < 2; ++i) {
        if (i < Children.size() && dynamic_cast<TAxis*>(Children[i].get())) continue;
        auto axis = std::make_unique<TAxis>();
        axis->Horizontal = i == 0;
        Insert(i, std::move(axis));
    }
}

TAxis& TGraf::XAxis() const {
    // The cast holds because EnsureAxes runs in both constructors, in Assign and in RebuildGraph.
    return static_cast<TAxis&>(*Children[0]);
}
TAxis& TGraf::YAxis() const {
    return static_cast<TAxis&>(*Children[1]);
}

double TGraf::XPos(double x) const {
    // Example: XMin −5, XMax 5, PlotWidth 10, LeftMargin 0.5 put x = 0 at 5.5 cm. Equal bounds
    // give a non-finite result.
    return (x - XMin) / (XMax - XMin) * PlotWidth + LeftMargin;
}

double TGraf::YPos(double y) const {
    // The y axis points up: YMax maps to TopMargin and YMin to TopMargin + PlotHeight.
    return PlotHeight - PlotHeight * (y - YMin) / (YMax - YMin) + TopMargin;
}

// ---- Items ----------------------------------------------------------------------------

bool TGraf::ShowsObject(const QByteArray& text) const {
    // A vertical line counts only inside the x range, and a point only when it parses and lies
    // inside both ranges. Every other text counts.
    const PlotRanges r = Ranges();
    switch (itemKind(text)) {
    case ItemKind::Line: {
        const auto l = parseLineItem(text);
        return !l || l->X1 != l->X2 || r.containsX(l->X1);
    }
    case ItemKind::Point: {
        const auto p = parsePointItem(text);
        return p && r.containsX(p->X) && r.containsY(p->Y);
    }
    default:
        return true;
    }
}

void TGraf::PairItemsWithChildren() {
    // Children past the axes are handed out in order. An item that does not count, or whose next
    // child does not fit its kind, gets none, and that child waits for the following item.
    // RebuildGraph makes new objects for items left without one.
    size_t next = 2;
    for (Item& item : Items) {
        const ItemKind kind = itemKind(item.Text);
        if (!ShowsObject(item.Text) || next >= Children.size() || !fitsItem(kind, *Children[next]))
            continue;
        item.Object = Children[next++].get();
        MarkTablePairs(item);
    }
}

void TGraf::MarkTablePairs(Item& item) const {
    auto* group = dynamic_cast<TKomplex*>(item.Object);
    if (itemKind(item.Text) != ItemKind::Table || !group) return;
    // The markers stand for the pairs inside the ranges, in order.
    size_t markers = std::count_if(group->Children.begin(), group->Children.end(),
                                   [](const auto& c) { return c->TypeTag == PointCode; });
    // Example: pairs (1,1), (20,1), (2,2) in ranges 0..10 with two markers give true, false, true.
    // With one marker they give true, false, false.
    item.MarkedPairs.clear();
    item.ParkedMarkers.clear();
    for (const auto& [x, y] : parseTableItem(item.Text)) {
        const bool marked = markers > 0 && Ranges().containsX(x) && Ranges().containsY(y);
        item.MarkedPairs.push_back(marked);
        markers -= marked ? 1 : 0;
    }
}

Tsimple* TGraf::ItemObject(size_t i) const {
    const Item& item = Items[i];
    return item.Parked ? item.Parked.get() : item.Object;
}

void TGraf::ReportWrongTerms(const QByteArray& text) const {
    for (const QByteArray& term : itemTerms(text)) {
        if (!CompiledTerm::compile(term.toStdString()).ok()) showError(termErrorMessage(term));
    }
}

void TGraf::AddItem(const QByteArray& text, std::unique_ptr<Tsimple> object) {
    if (!object) object = newItemObject(itemKind(text));
    Item item{text, nullptr, std::move(object), {}, {}};
    // A new item's object is parked, not a child, until the next RebuildGraph builds and adds it.
    item.Object = item.Parked.get();
    MarkTablePairs(item);
    Items.push_back(std::move(item));
    ReportWrongTerms(text);
}

void TGraf::SetItemText(size_t i, const QByteArray& text) {
    // The object is left as it is; the new text takes effect at the next RebuildGraph.
    Items[i].Text = text;
    ReportWrongTerms(text);
}

void TGraf::ReplaceItem(size_t i, const QByteArray& text, std::unique_ptr<Tsimple> object) {
    if (!object) object = newItemObject(itemKind(text));
    Item& item = Items[i];
    const int at = IndexOf(item.Object);
    // Only a child past the two axes is taken out. A parked object is destroyed when Parked is
    // assigned below.
    if (at >= 2) Take(static_cast<size_t>(at));
    item.Text = text;
    item.MarkedPairs.clear();
    item.Parked = std::move(object);
    item.Object = item.Parked.get();
    MarkTablePairs(item);
    ReportWrongTerms(text);
}

void TGraf::RemoveItem(size_t i) {
    Item& item = Items[i];
    const int at = IndexOf(item.Object);
    if (at >= 2) Take(static_cast<size_t>(at));
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
}

std::vector<QByteArray> TGraf::WrongTerms() const {
    std::vector<QByteArray> wrong;
    for (const Item& item : Items) {
        for (const QByteArray& term : itemTerms(item.Text)) {
            // Each failing term is listed once, in the order it first appears.
            if (!CompiledTerm::compile(term.toStdString()).ok() &&
                std::find(wrong.begin(), wrong.end(), term) == wrong.end())
                wrong.push_back(term);
        }
    }
    return wrong;
}

// ---- Rebuilding -----------------------------------------------------------------------

void TGraf::RebuildGraph() {
    // The axes are placed first because they set LeftMargin and TopMargin, which every builder
    // reads through XPos and YPos.
    EnsureAxes();
    if (AutoAxes)
        SetUpAxes();
    else
        PositionAxes();
    ObjectList pool = std::move(Children);
    // A moved-from vector is valid but not surely empty; clear makes it empty before the axes
    // return to slots 0 and 1.
    Children.clear();
    Add(std::move(pool[0]));
    Add(std::move(pool[1]));
    for (Item& item : Items) {
        // An item's object is its parked one if any, else the child it points to, found in the
        // pool by address.
        std::unique_ptr<Tsimple> owner = std::move(item.Parked);
        if (!owner) {
            auto it = std::find_if(pool.begin() + 2, pool.end(),
                                   [&](const auto& c) { return c && c.get() == item.Object; });
            if (it != pool.end()) owner = std::move(*it);
        }
        const ItemKind kind = itemKind(item.Text);
        // When the text has changed kind, a fresh object replaces the old one, which is then
        // destroyed.
        if (!owner || !fitsItem(kind, *owner)) owner = newItemObject(kind);
        item.Object = owner.get();
        // A builder returning false means the item is hidden. Its object is parked and keeps its
        // attributes for when the item shows again.
        if (BuildObject(item, *owner))
            Add(std::move(owner));
        else
            item.Parked = std::move(owner);
    }
    // Children that no item claimed stay in pool and are destroyed when it goes out of scope.
    NormaliseChildren();
    UpdatePixels();
}

void TGraf::SetUpAxes() {
    // Cleared so that the axes are set up from the ranges only once; later rebuilds only position
    // them.
    AutoAxes = false;
    const double arrow = state().Arrow.Length;
    TAxis& x = XAxis();
    x.Horizontal = true;
    x.LabelStart = XMin;
    x.TickDistance = 1;
    // Example: XMin −5, XMax 5 on 10 cm give a label step of 1.
    x.LabelStep = (XMax - XMin) / PlotWidth;
    place(x, 0, x.Y(), PlotWidth + 2 * arrow, x.Height());
    x.EnsureParts(true, false, 2);
    x.RebuildAxis();
    TAxis& y = YAxis();
    y.Horizontal = false;
    // Labels run down from YMax, so the step is negative: YMin −2, YMax 4 on 6 cm give −1.
    y.LabelStart = YMax;
    y.TickDistance = 1;
    y.LabelStep = (YMin - YMax) / PlotHeight;
    place(y, y.X(), 0, y.Width(), PlotHeight + 2 * arrow);
    y.EnsureParts(false, true, 1);
    y.RebuildAxis();
    PositionAxes();
}

namespace {
// Where an axis crosses the other: 0 when the range holds it, else the nearer bound.
double crossing(double lo, double hi) {
    // Examples: −3..5 gives 0, 2..8 gives 2, −8..−2 gives −2.
    return lo > 0 ? lo : (hi < 0 ? hi : 0);
}
} // namespace

void TGraf::PositionAxes() {
    TAxis& x = XAxis();
    TAxis& y = YAxis();
    x.EnsureParts(true, false, 2);
    y.EnsureParts(false, true, 1);
    // Each margin is the arrow length of an axis line, and the graph becomes the plot plus one
    // margin on each side.
    LeftMargin = x.AxisLine()->ArrowLength;
    TopMargin = y.AxisLine()->ArrowLength;
    SetWidth(PlotWidth + 2 * LeftMargin);
    SetHeight(PlotHeight + 2 * TopMargin);
    const double yc = crossing(YMin, YMax), xc = crossing(XMin, XMax);
    x.RemoveLabelAt(xc);
    // The axis moves so that its line, not its box, lies at the crossing value. With equal y
    // bounds the offset is not finite and the axis stays where it was.
    const double xAxisY = YPos(yc) - x.AxisLine()->Y();
    if (std::isfinite(xAxisY)) place(x, 0, xAxisY, x.Width(), x.Height());
    x.GuideExtent = PlotHeight;
    x.GuideOffset = x.Y();
    x.AdjustGuideLines();
    y.RemoveLabelAt(yc);
    const double yAxisX = XPos(xc) - y.AxisLine()->X();
    if (std::isfinite(yAxisX)) place(y, yAxisX, 0, y.Width(), y.Height());
    y.GuideExtent = PlotWidth;
    y.GuideOffset = y.X();
    y.AdjustGuideLines();
}

void TGraf::NormaliseChildren() {
    // Boxes may have negative sizes, so both edges are checked. Since mx and my start at 0,
    // children only ever move right or down.
    double mx = 0, my = 0, right = 0, bottom = 0;
    for (const auto& c : Children) {
        mx = std::min({mx, c->X(), c->X() + c->Width()});
        my = std::min({my, c->Y(), c->Y() + c->Height()});
    }
    for (auto& c : Children) {
        c->SetX(c->X() - mx);
        c->SetY(c->Y() - my);
        right = std::max({right, c->X(), c->X() + c->Width()});
        bottom = std::max({bottom, c->Y(), c->Y() + c->Height()});
    }
    // The margins move with the children so XPos and YPos still point at the same places. Example:
    // a child at x = −0.3 moves everything 0.3 cm right and adds 0.3 to LeftMargin.
    LeftMargin -= mx;
    TopMargin -= my;
    SetWidth(right);
    SetHeight(bottom);
}

// Returns false for a hidden item; an unknown text is never shown.
bool TGraf::BuildObject(Item& item, Tsimple& object) const {
    switch (itemKind(item.Text)) {
    case ItemKind::Function:
        return BuildFunction(item.Text, object);
    case ItemKind::Line:
        return BuildLine(item.Text, object);
    case ItemKind::Point:
        return BuildPoint(item.Text, object);
    case ItemKind::Area:
        return BuildArea(item.Text, object);
    case ItemKind::Table:
        return BuildTable(item, object);
    case ItemKind::Unknown:
        break;
    }
    return false;
}

bool TGraf::BuildFunction(const QByteArray& text, Tsimple& object) const {
    const auto f = parseFunctionItem(text);
    if (!f) return false;
    auto& curve = static_cast<TFunktion&>(object);
    // Example: From −10, To 3 in the range −5..5 give a box from −5 to 3. The box spans the full
    // plot height, and the curve clips its values itself.
    const double a = std::max(f->From, XMin), b = std::min(f->To, XMax);
    curve.Term = f->Term;
    curve.XFrom = a;
    curve.XTo = b;
    curve.YMin = YMin;
    curve.YMax = YMax;
    place(curve, XPos(a), TopMargin, XPos(b) - XPos(a), PlotHeight);
    return true;
}

bool TGraf::BuildLine(const QByteArray& text, Tsimple& object) const {
    auto l = parseLineItem(text);
    if (!l) return false;
    // With the ends ordered left to right, the x clipping below needs only X2 > XMax and X1 <
    // XMin.
    if (l->X1 > l->X2) {
        std::swap(l->X1, l->X2);
        std::swap(l->Y1, l->Y2);
    }
    // A vertical line is kept only inside the x range, with its ends clamped to the y range.
    if (l->X1 == l->X2) {
        if (!Ranges().containsX(l->X1)) return false;
        l->Y1 = std::clamp(l->Y1, YMin, YMax);
        l->Y2 = std::clamp(l->Y2, YMin, YMax);
    } else {
        // Each step either succeeds or ends the clipping with what was computed so far.
        const double m = (l->Y2 - l->Y1) / (l->X2 - l->X1);
        auto cutY = [&](double& x, double& y, double xo, double yo) {
            if (y >= YMin && y <= YMax) return true;
            const double bound = y < YMin ? YMin : YMax;
            double nx = x;
            if (!assignFinite(nx, xo + (bound - yo) / m)) return false;
            x = nx, y = bound;
            return true;
        };
        bool go = true;
        // Example: (0,0)–(10,10) with XMax 5 has m = 1, so the right end becomes (5,5).
        if (l->X2 > XMax)
            go = assignFinite(l->Y2, l->Y1 + m * (XMax - l->X1)) && assignFinite(l->X2, XMax);
        if (go && l->X1 < XMin)
            go = assignFinite(l->Y1, l->Y2 - m * (l->X2 - XMin)) && assignFinite(l->X1, XMin);
        // An end outside the y range slides along the line to the bound it passed, measured from
        // the other end. With m = 0 the division is not finite and the clipping stops.
        go = go && cutY(l->X1, l->Y1, l->X2, l->Y2);
        go = go && cutY(l->X2, l->Y2, l->X1, l->Y1);
    }
    // Whether or not the clipping stopped, the line is placed and counted as shown.
    const double x = XPos(l->X1), y = YPos(l->Y1);
    place(object, x, y, XPos(l->X2) - x, YPos(l->Y2) - y);
    return true;
}

bool TGraf::BuildPoint(const QByteArray& text, Tsimple& object) const {
    const auto p = parsePointItem(text);
    if (!p) return false;
    auto& point = static_cast<TPunkt&>(object);
    // The centre is set even outside the ranges, so a parked point keeps its place. It is shown
    // only when inside both.
    point.SetCentreX(XPos(p->X));
    point.SetCentreY(YPos(p->Y));
    return Ranges().containsX(p->X) && Ranges().containsY(p->Y);
}

bool TGraf::BuildArea(const QByteArray& text, Tsimple& object) const {
    auto& area = static_cast<TPoly&>(object);
    area.Vertices.clear();
    const auto a = parseAreaItem(text);
    if (!a) return false;
    double from = std::min(a->From, a->To), to = std::max(a->From, a->To);
    from = std::max(from, XMin);
    to = std::min(to, XMax);
    const double step = (to - from) / AreaSteps;
    auto add = [&](const CompiledTerm& term, double x) {
        double y;
        // Undefined or NaN values leave no vertex; infinite ones are clamped to the y range.
        if (term.evaluate(x, y) && !std::isnan(y))
            area.Vertices.push_back({XPos(x), YPos(std::clamp(y, YMin, YMax))});
    };
    // A step that does not move (an empty or reversed range) adds only the exact ends.
    const bool walks = step > 0 && std::isfinite(step);
    const CompiledTerm f1 = CompiledTerm::compile(a->F1.toStdString());
    if (f1.ok()) {
        // The outline runs along F1 left to right, then along F2 right to left. Example: 0..10
        // gives step 0.2 and vertices from 0 up to 10 as far as rounding allows, then the exact
        // end. The bound on k stops the walk from running past 51 steps.
        for (int k = 0; walks && k <= AreaSteps + 1 && from + k * step <= to; ++k)
            add(f1, from + k * step);
        add(f1, to);
    }
    const CompiledTerm f2 = CompiledTerm::compile(a->F2.toStdString());
    if (f2.ok()) {
        for (int k = 0; walks && k <= AreaSteps + 1 && to - k * step >= from; ++k)
            add(f2, to - k * step);
        add(f2, from);
    }
    place(area, 0, 0, 0, 0);
    area.FitVerticesFromFirst();
    area.Closed = true;
    // An area counts as shown even when neither term compiles and it has no vertices.
    return true;
}

bool TGraf::BuildTable(Item& item, Tsimple& object) const {
    auto& group = static_cast<TKomplex&>(object);
    TPoly* connection = nullptr;
    size_t first = 0;
    // An optional connecting line comes first and the markers follow it, the order in which the
    // table dialog builds the group.
    if (!group.Children.empty() && group.Children[0]->TypeTag != PointCode) {
        connection = dynamic_cast<TPoly*>(group.Children[0].get());
        first = 1;
    }
    ObjectList markers;
    for (size_t i = first; i < group.Children.size(); ++i)
        markers.push_back(std::move(group.Children[i]));
    group.Children.resize(first);
    if (connection) connection->Vertices.clear();
    const TablePairs pairs = parseTableItem(item.Text);
    // Resizing keeps the entries of existing pairs; pairs added to the text start unmarked and
    // without a parked marker.
    item.MarkedPairs.resize(pairs.size(), false);
    item.ParkedMarkers.resize(pairs.size());
    // A table that shows markers gives one to every pair inside the ranges: a pair that
    // has none of its own (its marker was lost with a stored copy) gets one like the others.
    std::unique_ptr<Tsimple> pattern = !markers.empty() ? markers.front()->Clone() : nullptr;
    for (size_t k = 0; k < pairs.size() && !pattern; ++k)
        if (item.ParkedMarkers[k]) pattern = item.ParkedMarkers[k]->Clone();
    // Example: pairs (1,1), (20,1), (2,2) in 0..10, markers M1 and M2, marked true, false, true:
    // M1 and M2 go to the first and third pairs. Widen x to 0..30 and the second pair, unmarked,
    // gets a clone of M1.
    size_t nextMarker = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const auto [x, y] = pairs[k];
        const bool inside = Ranges().containsX(x) && Ranges().containsY(y);
        // The markers in the group stand, in order, for the marked pairs not parked.
        std::unique_ptr<Tsimple> marker = std::move(item.ParkedMarkers[k]);
        if (!marker && item.MarkedPairs[k] && nextMarker < markers.size())
            marker = std::move(markers[nextMarker++]);
        if (!marker && inside && pattern) marker = pattern->Clone();
        item.MarkedPairs[k] = marker != nullptr;
        if (!inside) {
            item.ParkedMarkers[k] = std::move(marker); // back when the pair is inside again
        } else if (auto* point = dynamic_cast<TPunkt*>(marker.get())) {
            point->SetCentreX(XPos(x));
            point->SetCentreY(YPos(y));
            group.Add(std::move(marker));
        }
        // The line passes only through the inside pairs, in table order.
        if (connection && inside) connection->Vertices.push_back({XPos(x), YPos(y)});
    }
    if (connection) {
        place(*connection, 0, 0, 0, 0);
        connection->FitVerticesFromFirst();
        connection->Closed = false;
        // The curve's vertices have changed, so its cached shape is dropped.
        if (auto* curve = dynamic_cast<TBezier*>(connection)) curve->InvalidateCache();
    }
    place(group, 0, 0, 0, 0);
    group.RecalcBounds();
    return true;
}

// ---- Base operations ------------------------------------------------------------------

bool TGraf::Shows(const Tsimple& child) const {
    // A hidden axis keeps its place in the list and is only left out of the drawing.
    if (!XAxisVisible && !Children.empty() && &child == Children[0].get()) return false;
    if (!YAxisVisible && Children.size() > 1 && &child == Children[1].get()) return false;
    return true;
}

void TGraf::SetBounds(double x, double y, double width, double height) {
    // Margins and plot scale with the box: a width going from 10 to 20 doubles LeftMargin and
    // PlotWidth. A zero old size gives a non-finite factor and leaves them unchanged.
    const double fx = width / Width(), fy = height / Height();
    if (std::isfinite(fx)) {
        LeftMargin *= fx;
        PlotWidth *= fx;
    }
    if (std::isfinite(fy)) {
        TopMargin *= fy;
        PlotHeight *= fy;
    }
    TKomplex::SetBounds(x, y, width, height);
}

void TGraf::Assign(const Tsimple& source) {
    TKomplex::Assign(source);
    const auto* g = dynamic_cast<const TGraf*>(&source);
    if (!g) return;
    XMin = g->XMin, XMax = g->XMax, YMin = g->YMin, YMax = g->YMax;
    AutoAxes = g->AutoAxes;
    LeftMargin = g->LeftMargin, TopMargin = g->TopMargin;
    PlotWidth = g->PlotWidth, PlotHeight = g->PlotHeight;
    XAxisVisible = g->XAxisVisible, YAxisVisible = g->YAxisVisible;
    EnsureAxes();
    Items.clear();
    for (const Item& from : g->Items) {
        // Parked markers are cloned, so the two graphs share none.
        Item item{from.Text, nullptr, nullptr, from.MarkedPairs, {}};
        for (const auto& marker : from.ParkedMarkers)
            item.ParkedMarkers.push_back(marker ? marker->Clone() : nullptr);
        // The item's object is the child at the same index it has in the source, past the axes;
        // otherwise its parked object is cloned.
        const int at = g->IndexOf(from.Object);
        if (at >= 2 && static_cast<size_t>(at) < Children.size())
            item.Object = Children[static_cast<size_t>(at)].get();
        else if (from.Parked)
            item.Parked = from.Parked->Clone();
        Items.push_back(std::move(item));
    }
}

void TGraf::Selected() {
    // Forwards only when the graph has exactly one item object besides the axes.
    if (Children.size() == 3) Children[2]->Selected();
}

void TGraf::ApplyDefault(uint8_t kind) {
    // Kinds 7 and 8 go to both axes, the line kinds 0 to 2 only to a single item object, and kinds
    // 3 to 6 to every item object. Other kinds are ignored.
    if (kind == 7 || kind == 8) {
        XAxis().ApplyDefault(kind);
        YAxis().ApplyDefault(kind);
    } else if (kind <= 2 && Children.size() == 3) {
        Children[2]->ApplyDefault(kind);
    } else if (kind >= 3 && kind <= 6) {
        for (size_t i = 2; i < Children.size(); ++i)
            Children[i]->ApplyDefault(kind);
    }
}

QString TGraf::Describe() const {
    auto n = [](double v) { return formatGeneral(v); };
    QString text =
        TKomplex::Describe() + " x=" + n(XMin) + ".." + n(XMax) + " y=" + n(YMin) + ".." + n(YMax);
    // The item texts follow the ranges, the first after a colon and the rest separated by " | ".
    for (size_t i = 0; i < Items.size(); ++i)
        text += (i == 0 ? ": " : " | ") + QString::fromLatin1(Items[i].Text);
    return text;
}

void registerGrafReaders() {
    // Version 30 records are read under TGraf::Code, version 20 records under type 17.
    registerObjectReader(30, TGraf::Code, readRecord<TGraf, RecordFormat::V30>);
    registerObjectReader(20, 17, readRecord<TGraf, RecordFormat::V20>);
}

} // namespace papyrin
