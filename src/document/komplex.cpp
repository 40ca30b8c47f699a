#include "document/komplex.h"

#include "document/document.h"
#include "document/geometry.h"
#include "document/group_caption.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/solution_marks.h"
#include "document/stream.h"
#include "document/view_repaint.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace papyrin {
namespace {

// Smallest bytes a child record can take: type code and base record.
constexpr int64_t MinChildBytesV30 = 1 + 4 * 8 + 4;
// The older base record is shorter (six 4-byte fields and a 2-byte field); this is the per-child
// size passed to requireItems for Int16 child counts.
constexpr int64_t MinChildBytesV20 = 1 + 4 * 6 + 2;

QString invalidObjectMessage() {
    return QStringLiteral("Ungültiges Objekt gelesen.");
}

// The two diagonal corners of the child's box, turned with the child, in group coordinates.
void childCorners(const Tsimple& c, double& x1, double& y1, double& x2, double& y2) {
    // Only the two diagonal corners are turned, about the box centre. For angle 1800 and a 4 by 2
    // box, (0,0) becomes (4,2) and (4,2) becomes (0,0), so x1 may exceed x2 and callers take the
    // min or max of both.
    const double w = c.Width(), h = c.Height();
    x1 = 0, y1 = 0, x2 = w, y2 = h;
    if (c.Angle != 0) {
        RotatePoint(x1, y1, c.Angle, w / 2, h / 2);
        RotatePoint(x2, y2, c.Angle, w / 2, h / 2);
    }
    x1 += c.X(), x2 += c.X();
    y1 += c.Y(), y2 += c.Y();
}

// Moves the object so that its centre turns by angle about (cx, cy).
void turnCentre(Tsimple& c, int32_t angle, double cx, double cy) {
    // Only the position changes; the object's own Angle is left as it is.
    double mx = c.X() + c.Width() / 2, my = c.Y() + c.Height() / 2;
    RotatePoint(mx, my, angle, cx, cy);
    c.SetX(mx - c.Width() / 2);
    c.SetY(my - c.Height() / 2);
}

TKomplex* asGroup(Tsimple* object) {
    return dynamic_cast<TKomplex*>(object);
}

// Moves a child of the group to where it stands in the group's parent: turned with the
// group and shifted by the group's corner.
void placeInParent(Tsimple& child, const TKomplex& group) {
    // The turn is about the group's centre in group coordinates, so it must happen before the
    // shift by the group's corner; the pixel position and rotation state are refreshed last.
    if (group.Angle != 0) turnCentre(child, group.Angle, group.Width() / 2, group.Height() / 2);
    child.SetX(child.X() + group.X());
    child.SetY(child.Y() + group.Y());
    child.UpdatePixels();
    child.RotationChanged();
}

} // namespace

TKomplex::TKomplex() {
    TypeTag = GroupCode;
}

// In the older layout the caption is read before the children, so a non-empty caption becomes
// child 0 and is painted underneath them.
TKomplex::TKomplex(Stream& stream, RecordFormat format) {
    TypeTag = GroupCode;
    ReadBase(stream, format);
    if (format == RecordFormat::V20) {
        stream.skip(1);
        if (auto caption = ReadVersion20Caption(stream)) Add(std::move(caption));
    }
    ReadChildren(stream, format);
}

TKomplex::~TKomplex() = default;

void TKomplex::ReadChildren(Stream& stream, RecordFormat format) {
    // A construction is made the current scope for its children's reads, since their references
    // are indexes into its own list; other groups pass null.
    ReadNesting guard(stream);
    const ConstructionScope scope(stream, IsConstruction() ? this : nullptr);
    const bool current = format == RecordFormat::V30;
    const int64_t count = current ? stream.readInt32() : stream.readInt16();
    stream.requireItems(count, current ? MinChildBytesV30 : MinChildBytesV20);
    // The count from the file has already been passed to requireItems with the smallest child size
    // before it is used to reserve space.
    Children.reserve(Children.size() + static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t code = stream.readByte();
        Add(ObjectFactory(stream, code));
    }
}

// Always writes the current layout with an Int32 count; a child that fails to save aborts the
// whole write with WriteError.
void TKomplex::WriteRecord(Stream& s) const {
    Tsimple::WriteRecord(s);
    const ConstructionScope scope(s, IsConstruction() ? this : nullptr);
    s.writeInt32(static_cast<int32_t>(Children.size()));
    for (const auto& child : Children) {
        if (!child->SaveToStream(s)) throw WriteError();
    }
}

void TKomplex::Add(std::unique_ptr<Tsimple> child) {
    Children.push_back(std::move(child));
}

// An index past the end is clamped, so Insert then appends.
void TKomplex::Insert(size_t index, std::unique_ptr<Tsimple> child) {
    Children.insert(Children.begin() +
                        static_cast<std::ptrdiff_t>(std::min(index, Children.size())),
                    std::move(child));
}

// The index must be valid. Either editing reference that pointed at the removed child is cleared
// so it cannot outlive the object, whose ownership passes to the caller.
std::unique_ptr<Tsimple> TKomplex::Take(size_t index) {
    std::unique_ptr<Tsimple> out = std::move(Children[index]);
    Children.erase(Children.begin() + static_cast<std::ptrdiff_t>(index));
    if (RememberedChild == out.get()) RememberedChild = nullptr;
    if (ActiveChild == out.get()) ActiveChild = nullptr;
    return out;
}

int TKomplex::IndexOf(const Tsimple* child) const {
    for (size_t i = 0; i < Children.size(); ++i) {
        if (Children[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

// Uses the program's current scale for the temporary move, unlike the draw paths, which use the
// render context's scale.
template <typename Fn> void TKomplex::forEachPlacedChild(Fn fn) {
    const ProgramState& st = state();
    for (auto& child : Children)
        withPlacedChild(*child, st.ScaleX, st.ScaleY, fn);
}

template <typename Fn>
void TKomplex::withPlacedChild(Tsimple& child, double scaleX, double scaleY, Fn fn) {
    // An unturned group needs no move, so fn sees the child where it stands.
    if (Angle == 0) {
        fn(child);
        return;
    }
    // The destructor puts the saved corner back even if fn throws, so a child is never left at its
    // drawing position.
    struct Restore {
        Tsimple& child;
        const Tsimple::Corner kept;
        ~Restore() { child.SetCorner(kept); }
    } restore{child, child.GetCorner()};
    // Example: group 10 by 4 at angle 1800, child 2 by 2 at (0,0): its centre (1,1) turns about
    // (5,2) to (9,3), so its corner is moved to (8,2) for the call.
    double mx = child.X() + child.Width() / 2, my = child.Y() + child.Height() / 2;
    RotatePoint(mx, my, Angle, Width() / 2, Height() / 2);
    child.MoveCornerTo(mx - child.Width() / 2, my - child.Height() / 2, scaleX, scaleY);
    fn(child);
}

void TKomplex::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                    PixelRect* clip) {
    // Children's pixel positions are relative to the group's pixel corner, hence the offset passed
    // down.
    const int32_t ox = dx + PixelX(), oy = dy + PixelY();
    // While dragged, a group of six or more shown children is drawn as its box outline only; fewer
    // are drawn in tracking mode, with each child's flag reset after its draw.
    if (Tracking) {
        const auto shown = std::count_if(Children.begin(), Children.end(),
                                         [&](const auto& child) { return Shows(*child); });
        if (shown >= 6) {
            DrawBoxOutline(canvas, rc, dx, dy);
            return;
        }
        for (auto& child : Children) {
            if (!Shows(*child)) continue;
            child->Tracking = true;
            child->Draw(canvas, rc, ox, oy, nullptr);
            child->Tracking = false;
        }
        return;
    }
    // A page overrides IsInClip to always pass.
    if (!IsInClip(dx, dy, clip)) return;
    // The children of a turned group are moved while they are drawn: one drawer at a time.
    std::unique_lock<std::mutex> moving(placing_, std::defer_lock);
    // Only a turned group moves its children during drawing, so only then is the lock taken.
    if (Angle != 0) moving.lock();
    if (clip) {
        // Every object the damaged area touches is repainted whole.
        const ProgramState& st = state();
        // Walks from the top child down, and each child is tested against the clip as grown so
        // far. Example: clip (0,0)-(10,10) and a grown box (5,5)-(20,20) make the clip
        // (0,0)-(20,20).
        for (auto it = Children.rbegin(); it != Children.rend(); ++it) {
            if (!Shows(**it)) continue;
            const PixelRect box =
                (*it)->PixelBox().translated(ox, oy).inflated(st.HandleWidth, st.HandleHeight);
            if (box.intersects(*clip)) *clip = clip->united(box);
        }
    }
    // Only a page on screen passes the grown clip to its children; output rendering and nested
    // groups draw children unclipped.
    DrawChildren(canvas, rc, ox, oy, IsPage() && !rc.ForOutput() ? clip : nullptr);
}

void TKomplex::DrawBand(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                        const PixelRect& band) {
    const int32_t ox = dx + PixelX(), oy = dy + PixelY();
    std::unique_lock<std::mutex> moving(placing_, std::defer_lock);
    if (Angle != 0) moving.lock();
    for (auto& child : Children) {
        if (!Shows(*child)) continue;
        withPlacedChild(*child, rc.ScaleX, rc.ScaleY, [&](Tsimple& c) {
            // Each child gets a band of its own: what it grows stays its own.
            PixelRect own = band;
            // Tested on the placed child, so the turned position decides whether it reaches into
            // the band.
            if (!c.IsInClip(ox, oy, &own)) return;
            drawAsSheetShows(c, canvas, rc, ox, oy, [&] { c.Draw(canvas, rc, ox, oy, &own); });
        });
    }
}

void TKomplex::DrawChildren(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy,
                            PixelRect* clip) {
    for (auto& child : Children)
        DrawPlacedChild(*child, canvas, rc, ox, oy, clip);
}

void TKomplex::DrawPlacedChild(Tsimple& child, QPainter& canvas, const RenderContext& rc,
                               int32_t ox, int32_t oy, PixelRect* clip) {
    if (!Shows(child)) return;
    withPlacedChild(child, rc.ScaleX, rc.ScaleY, [&](Tsimple& c) {
        drawAsSheetShows(c, canvas, rc, ox, oy, [&] { c.Draw(canvas, rc, ox, oy, clip); });
    });
}

void TKomplex::DrawOnView(int32_t dx, int32_t dy) {
    const int32_t ox = dx + PixelX(), oy = dy + PixelY();
    forEachPlacedChild([&](Tsimple& child) { child.DrawOnView(ox, oy); });
}

// The group's own pixels are updated before the children's, down the whole tree.
void TKomplex::UpdatePixelsAt(double scaleX, double scaleY) {
    Tsimple::UpdatePixelsAt(scaleX, scaleY);
    for (auto& child : Children)
        child->UpdatePixelsAt(scaleX, scaleY);
}

void TKomplex::Assign(const Tsimple& source) {
    Tsimple::Assign(source);
    // The old references and children are dropped before copying; a non-group source leaves the
    // group empty, and a child whose Clone returns null is skipped.
    RememberedChild = nullptr;
    ActiveChild = nullptr;
    Children.clear();
    if (const auto* group = dynamic_cast<const TKomplex*>(&source)) {
        for (const auto& child : group->Children) {
            if (auto copy = child->Clone()) Add(std::move(copy));
        }
    }
}

std::unique_ptr<Tsimple> TKomplex::CopyForOutput() {
    // Plain groups and pages copy child by child; other groups refer among their children
    // and copy through their record.
    std::unique_ptr<TKomplex> copy;
    // Exact type checks: any subclass, even of TSeite or TKomplex, goes through Clone instead.
    if (typeid(*this) == typeid(TSeite))
        copy = std::make_unique<TSeite>();
    else if (typeid(*this) == typeid(TKomplex))
        copy = std::make_unique<TKomplex>();
    else
        return Clone();
    copy->Tsimple::Assign(*this);
    // An output copy is never drawn as selected or tracked.
    copy->IsSelected = copy->Tracking = false;
    for (const auto& child : Children) {
        if (auto c = child->CopyForOutput()) copy->Add(std::move(c));
    }
    return copy;
}

void TKomplex::CollectColours(QStringList& list, bool select) {
    // A selected group passes true down, so every descendant is collected as selected.
    for (auto& child : Children)
        child->CollectColours(list, select || IsSelected);
}

void TKomplex::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    const double oldX = X(), oldY = Y(), oldW = Width(), oldH = Height();
    // Groups holding text, and turned groups, always keep their proportions.
    if (ContainsText() || Angle != 0) flags |= KeepProportions;
    Tsimple::TrackResize(zone, flags, x, y);
    double nx = X(), ny = Y(), nw = Width(), nh = Height();
    // A result of 0.001 or less on either side is rejected and the old box kept.
    if (nw <= 0.001 || nh <= 0.001) nx = oldX, ny = oldY, nw = oldW, nh = oldH;
    // The base box is reset to the old size so that SetBounds below scales the children by new
    // over old size.
    Tsimple::SetBounds(oldX, oldY, oldW, oldH);
    SetBounds(nx, ny, nw, nh);
}

// Each child's position and size are scaled by the ratio of the new to the current size: width 10
// to 5 turns a child at x 4, width 2 into x 2, width 1. A side of zero current size is not scaled.
void TKomplex::SetBounds(double x, double y, double width, double height) {
    for (auto& child : Children) {
        double cx = child->X(), cy = child->Y(), cw = child->Width(), ch = child->Height();
        if (Width() > 0) {
            const double fx = width / Width();
            cx *= fx;
            cw *= fx;
        }
        if (Height() > 0) {
            const double fy = height / Height();
            cy *= fy;
            ch *= fy;
        }
        child->SetBounds(cx, cy, cw, ch);
    }
    // The group's own box is set last because the ratios above read its current size.
    Tsimple::SetBounds(x, y, width, height);
}

void TKomplex::Selected() {
    for (auto& child : Children)
        child->Selected();
}

void TKomplex::ApplyDefault(uint8_t kind) {
    for (auto& child : Children)
        child->ApplyDefault(kind);
    // Children may change size, so the group's extent is recomputed.
    RecalcBounds();
}

void TKomplex::Transform(uint8_t kind) {
    // The size is read before any change so that every child is placed against the same box.
    const double W = Width(), H = Height();
    for (auto& child : Children) {
        const double x = child->X(), y = child->Y(), w = child->Width(), h = child->Height();
        switch (kind) {
        case 0:
            // Kinds 0 and 1 mirror the child about the group's middle: with W 10, a child at x 2
            // of width 3 goes to x 5.
            child->SetY(H - y - h);
            break;
        case 1:
            child->SetX(W - x - w);
            break;
        case 2:
            // Kinds 2 and 3 swap the coordinates of the child's centre, kind 2 measured from the
            // far sides; positions use the child's width and height from before its own Transform.
            child->SetX(H - (y + h / 2) - w / 2);
            child->SetY(W - (x + w / 2) - h / 2);
            break;
        case 3:
            child->SetX((y + h / 2) - w / 2);
            child->SetY((x + w / 2) - h / 2);
            break;
        default:
            break;
        }
        // Each child transforms its own content after being placed, and the group itself is done
        // last.
        child->Transform(kind);
    }
    Tsimple::Transform(kind);
}

bool TKomplex::ContainsText() const {
    return std::any_of(Children.begin(), Children.end(), [](const auto& child) {
        if (child->TypeTag == TextCode) return true;
        const auto* group = dynamic_cast<const TKomplex*>(child.get());
        return group && group->ContainsText();
    });
}

void TKomplex::UngroupSelected() {
    auto dissolvable = [](const auto& c) {
        return c->IsSelected && asGroup(c.get()) && c->TypeTag != ConstructionCode;
    };
    // Each pass dissolves one group. In the arrow tool the freed children are selected, so nested
    // groups are dissolved too.
    while (std::any_of(Children.begin(), Children.end(), dissolvable))
        UngroupFirst(0);
}

bool TKomplex::HoldsSolution() const {
    return IsSolution || std::any_of(Children.begin(), Children.end(),
                                     [](const auto& child) { return child->HoldsSolution(); });
}

void TKomplex::SelectAll() {
    for (auto& child : Children) {
        if (!child->IsSelected && isSelectable(*child)) child->SetSelected(true);
    }
}

void TKomplex::DeselectAll() {
    // Only RememberedChild is cleared; ActiveChild is kept.
    RememberedChild = nullptr;
    for (auto& child : Children) {
        if (child->IsSelected) child->SetSelected(false);
    }
}

Tsimple* TKomplex::FirstSelected() const {
    for (const auto& child : Children) {
        if (child->IsSelected) return child.get();
    }
    return nullptr;
}

SelectionCount TKomplex::SelectedCount() const {
    SelectionCount result;
    for (const auto& child : Children) {
        if (child->IsSelected) {
            ++result.count;
            result.last = child.get();
        }
    }
    return result;
}

void TKomplex::HideSelectionMarks() {
    for (auto& child : Children) {
        // Toggles rather than hides, so a second call puts the marks back.
        if (child->IsSelected) child->InvertHandles();
    }
}

TKomplex* TKomplex::GroupSelected() {
    double minX = 1e30, minY = 1e30, maxX = 0, maxY = 0;
    size_t first = Children.size();
    std::vector<size_t> picked;
    for (size_t i = 0; i < Children.size(); ++i) {
        const Tsimple& c = *Children[i];
        if (!c.IsSelected) continue;
        // Both edges are taken with min and max, so a negative width or height still gives the
        // right extent.
        minX = std::min({minX, c.X(), c.X() + c.Width()});
        maxX = std::max({maxX, c.X(), c.X() + c.Width()});
        minY = std::min({minY, c.Y(), c.Y() + c.Height()});
        maxY = std::max({maxY, c.Y(), c.Y() + c.Height()});
        first = std::min(first, i);
        picked.push_back(i);
    }
    // Example: selected children spanning x 2 to 5 and 7 to 9 give a group at x 2 of width 7, with
    // the children at x 0 and 5.
    if (picked.empty()) return nullptr;
    auto group = std::make_unique<TKomplex>();
    for (size_t i : picked) {
        Tsimple& c = *Children[i];
        c.SetSelected(false);
        c.SetX(c.X() - minX);
        c.SetY(c.Y() - minY);
        c.UpdatePixels();
        // Moving out leaves null slots, removed just below; earlier entries stay put, so first is
        // still the right index.
        group->Add(std::move(Children[i]));
    }
    std::erase_if(Children, [](const auto& c) { return !c; });
    // The base SetBounds is used so that the children are not rescaled.
    group->Tsimple::SetBounds(minX, minY, maxX - minX, maxY - minY);
    TKomplex* result = group.get();
    Insert(first, std::move(group));
    result->SetSelected(true);
    return result;
}

void TKomplex::UngroupFirst(int mode) {
    auto it = std::find_if(Children.begin(), Children.end(), [](const auto& c) {
        return c->IsSelected && asGroup(c.get()) && c->TypeTag != ConstructionCode;
    });
    if (it != Children.end()) {
        const size_t index = static_cast<size_t>(it - Children.begin());
        const bool editing = state().ToolMode == ArrowTool;
        // The group stays alive through the inserts because only its owning pointer moves within
        // the vector; the iterator is not used after them.
        TKomplex& group = *asGroup(it->get());
        if (editing) group.SetSelected(false);
        size_t at = index;
        for (auto& child : group.Children) {
            placeInParent(*child, group);
            if (editing) child->SetSelected(true);
            // The children take the group's index in order, pushing the emptied group to index at,
            // which Take then removes and destroys.
            Insert(at++, std::move(child));
        }
        group.Children.clear();
        Take(at);
    }
    // Mode 2 repaints even when no group was dissolved.
    if (mode == 2) RepaintCurrentPage();
}

void RepaintCurrentPage() {
    if (!state().CurrentPage) return;
    TKomplex& page = *state().CurrentPage;
    page.HideSelectionMarks();
    repaintView(nullptr);
    page.HideSelectionMarks();
}

Tsimple* TKomplex::singleSelection() {
    const SelectionCount sel = SelectedCount();
    if (!sel.any()) return nullptr;
    if (sel.count == 1) return sel.last;
    TKomplex* group = GroupSelected();
    // The code-6 tag marks the group as temporary; it is the only selected child now, so the next
    // UngroupFirst dissolves it.
    group->TypeTag = SelectionGroupCode;
    return group;
}

void TKomplex::repaintArea(const PixelRect& box, bool rotated) {
    HideSelectionMarks();
    // A turned object invalidates the whole view (null); otherwise only its box.
    Invalidate(rotated ? nullptr : &box);
    HideSelectionMarks();
}

void TKomplex::BringToFront() {
    Tsimple* object = singleSelection();
    if (!object) return;
    // singleSelection returns a child of this list, so IndexOf finds it here.
    Add(Take(static_cast<size_t>(IndexOf(object))));
    // Box and angle are read before UngroupFirst, which destroys a temporary group and leaves
    // object dangling.
    const PixelRect box = object->PixelBox();
    const bool rotated = object->Angle != 0;
    if (object->TypeTag == SelectionGroupCode) UngroupFirst(0);
    repaintArea(box, rotated);
}

void TKomplex::SendToBack() {
    Tsimple* object = singleSelection();
    if (!object) return;
    // As BringToFront, but the object goes to index 0 and is painted first.
    Insert(0, Take(static_cast<size_t>(IndexOf(object))));
    const PixelRect box = object->PixelBox();
    const bool rotated = object->Angle != 0;
    if (object->TypeTag == SelectionGroupCode) UngroupFirst(0);
    repaintArea(box, rotated);
}

void TKomplex::CopySelection() {
    Tsimple* object = singleSelection();
    if (!object) return;
    // A multiple selection is copied as one group, then dissolved again.
    object->CopyToClipboard();
    if (object->TypeTag == SelectionGroupCode) UngroupFirst(0);
}

void TKomplex::CutSelection() {
    CopySelection();
    DeleteSelection();
}

void TKomplex::DeleteSelection() {
    Tsimple* object = singleSelection();
    if (!object) return;
    // The object is deselected before removal; removed keeps it alive until after the repaint.
    object->SetSelected(false);
    const PixelRect box = object->PixelBox();
    const bool rotated = object->Angle != 0;
    std::unique_ptr<Tsimple> removed = Take(static_cast<size_t>(IndexOf(object)));
    repaintArea(box, rotated);
}

// The extent starts at 0 and only grows, so children reaching left of or above the corner do not
// widen it; the group's position is unchanged. A child at x 3 of width 4, unturned, makes the
// width at least 7.
void TKomplex::RecalcBounds() {
    double w = 0, h = 0;
    for (const auto& child : Children) {
        if (child->TypeTag == GuideLineCode) continue;
        double x1, y1, x2, y2;
        childCorners(*child, x1, y1, x2, y2);
        w = std::max({w, x1, x2});
        h = std::max({h, y1, y2});
    }
    SetWidth(w);
    SetHeight(h);
}

void TKomplex::MoveChildren(double dx, double dy) {
    for (auto& child : Children) {
        child->SetX(child->X() + dx);
        child->SetY(child->Y() + dy);
    }
    // The group moves opposite to its children, keeping their page position for an unturned group.
    SetX(X() - dx);
    SetY(Y() - dy);
    RecalcBounds();
}

void TKomplex::Normalise() {
    double minX = Width(), minY = Height();
    for (const auto& child : Children) {
        if (child->TypeTag == GuideLineCode) continue;
        double x1, y1, x2, y2;
        childCorners(*child, x1, y1, x2, y2);
        minX = std::min({minX, x1, x2});
        minY = std::min({minY, y1, y2});
    }
    // Example: a smallest corner at (2,3) shifts the children by (-2,-3) and the group by (+2,+3).
    MoveChildren(-minX, -minY);
}

void SetAngleTree(Tsimple& object, int32_t angle) {
    const int32_t old = object.Angle;
    object.Angle = angle;
    auto* group = asGroup(&object);
    if (!group) {
        object.RotationChanged();
        return;
    }
    // Wide arithmetic: stored angles may be anything a file held.
    const int32_t delta = int32_t((int64_t(angle) - old + 3600) % 3600);
    for (auto& child : group->Children)
        SetAngleTree(*child, int32_t((int64_t(child->Angle) + delta) % 3600));
    // A group is not itself told of the rotation change; only leaf objects are.
    group->DeselectAll();
}

// ---------------------------------------------------------------------------------------
// Pages

TSeite::TSeite() {
    // A new page takes the document's page size in centimetres.
    SetWidth(document().PageWidthCm);
    SetHeight(document().PageHeightCm);
}

std::unique_ptr<TSeite> TSeite::FromObject(std::unique_ptr<Tsimple> object) {
    auto page = std::make_unique<TSeite>();
    if (auto* group = asGroup(object.get())) {
        page->Tsimple::SetBounds(group->X(), group->Y(), group->Width(), group->Height());
        page->Angle = group->Angle;
        // The children are moved over, not copied; the emptied group is destroyed with object.
        page->Children = std::move(group->Children);
    } else {
        page->Add(std::move(object));
    }
    return page;
}

std::unique_ptr<TSeite> TSeite::FromPlacedGroup(std::unique_ptr<Tsimple> object) {
    auto* group = asGroup(object.get());
    // An unplaced, unturned group needs no repositioning and is taken over directly.
    if (!group || (group->X() == 0 && group->Y() == 0 && group->Angle == 0))
        return FromObject(std::move(object));
    auto page = std::make_unique<TSeite>();
    for (auto& child : group->Children) {
        placeInParent(*child, *group);
        page->Add(std::move(child));
    }
    // The new page's own position is kept; only its size is recomputed from the placed children.
    page->RecalcBounds();
    return page;
}

void TSeite::UpdatePixels() {
    // The page frame is updated on every page update, whenever the program has one.
    TKomplex::UpdatePixels();
    // The frame on the screen follows the page; a copy for an output leaves it alone.
    if (state().PageFrame) state().PageFrame->UpdatePixels();
}

// ---------------------------------------------------------------------------------------
// Records of unknown kinds

TExtended::TExtended(Stream& stream) : TKomplex(stream, RecordFormat::V30) {}

std::unique_ptr<TExtended> TExtended::ReadVersion20(Stream& stream) {
    // Unlike the older group layout, no caption is read here.
    std::unique_ptr<TExtended> group(new TExtended);
    group->ReadBase(stream, RecordFormat::V20);
    group->ReadChildren(stream, RecordFormat::V20);
    stream.skip(4);
    uint8_t trailer[4];
    stream.readRaw(trailer, 4);
    // The four bytes after the skipped ones must be 3 followed by "EXT", or the record is
    // rejected.
    if (trailer[0] != 3 || trailer[1] != 'E' || trailer[2] != 'X' || trailer[3] != 'T')
        throw ReadError(invalidObjectMessage());
    return group;
}

namespace {

// Codes the factories name a class for. Until that class registers its reader, such a
// record cannot be read and must not be mistaken for an unknown one.
uint8_t version30NameOf(uint8_t code) {
    static constexpr uint8_t named[] = {2,  3,  4,  7,  8,  11, 12, 13, 14, 35, 36, 37, 38, 39,
                                        40, 42, 45, 46, 47, 48, 55, 56, 57, 58, 59, 60, 61, 62};
    // A listed code is returned as its own name; any other code yields 0, meaning unknown.
    return std::find(std::begin(named), std::end(named), code) != std::end(named) ? code : 0;
}

// The older factory's codes, by the code of the class they become.
uint8_t version20NameOf(uint8_t code) {
    // Returns the current class code for an older code, or 0 when the code names no class.
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
        return code;
    case 14:
        return 13; // point
    case 15:
        return 56; // axis
    case 16:
        return 57; // function
    case 17:
        return 58; // graph
    default:
        return 0;
    }
}

std::unique_ptr<Tsimple> readGroupV30(Stream& s, uint8_t) {
    return std::make_unique<TKomplex>(s, RecordFormat::V30);
}

std::unique_ptr<Tsimple> readGroupV20(Stream& s, uint8_t) {
    return std::make_unique<TKomplex>(s, RecordFormat::V20);
}

std::unique_ptr<Tsimple> readUnknownV30(Stream& s, uint8_t code) {
    // A named code without a registered reader is an error naming that class; only a code with no
    // name is kept as a TExtended.
    if (const uint8_t name = version30NameOf(code)) throwUnreadableObject(name, code);
    return std::make_unique<TExtended>(s);
}

std::unique_ptr<Tsimple> readUnknownV20(Stream& s, uint8_t code) {
    if (const uint8_t name = version20NameOf(code)) throwUnreadableObject(name, code);
    return TExtended::ReadVersion20(s);
}

} // namespace

// The group and the temporary selection group share readers; every other unregistered code reaches
// the fallback of its version.
void registerGroupReaders() {
    for (uint8_t code : {GroupCode, SelectionGroupCode}) {
        registerObjectReader(30, code, readGroupV30);
        registerObjectReader(20, code, readGroupV20);
    }
    registerFallbackReader(30, readUnknownV30);
    registerFallbackReader(20, readUnknownV20);
}

} // namespace papyrin
