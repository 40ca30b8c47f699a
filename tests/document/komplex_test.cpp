/*
 * Exercises groups (TKomplex) and pages (TSeite): grouping and ungrouping the selection, painting
 * while tracking, painting rotated and within damaged areas, resizing, scaling, mirroring, bounds,
 * stacking, clipboard copy, deletion, angle propagation and deep copying. Probe is a leaf that
 * logs each Draw call with its position, tracking flag, offsets and whether an area came in, and
 * it counts RotationChanged calls. addProbe and addGroup hand ownership to the parent and return a
 * raw pointer that stays valid while the parent keeps the child. Child boxes are in the parent's
 * coordinates, so a page position is the sum of the nested origins.
 */
#include "document/komplex.h"

#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/clipboard.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// An object that records how it was painted.
class Probe : public Tsimple {
  public:
    // One entry per Draw call. X and Y are read during the call, so a child that the group moves
    // only for painting shows the moved place here.
    struct Call {
        double x, y;
        bool tracking;
        int32_t dx, dy;
        bool clipped;
    };
    // Sets the box through Tsimple::SetBounds directly and stores code as the type tag, which the
    // tests use to make text, guide line or ordinary children.
    Probe(double x, double y, double w, double h, uint8_t code = 1) {
        Tsimple::SetBounds(x, y, w, h);
        TypeTag = code;
    }
    void Draw(QPainter&, const RenderContext&, int32_t dx, int32_t dy, PixelRect* clip) override {
        // clipped records only whether a damaged area was passed, not its extent.
        calls.push_back({X(), Y(), Tracking, dx, dy, clip != nullptr});
    }
    void RotationChanged() override { ++rotations; }
    std::vector<Call> calls;
    int rotations = 0;
};

Probe* addProbe(TKomplex& g, double x, double y, double w, double h, uint8_t code = 1) {
    auto p = std::make_unique<Probe>(x, y, w, h, code);
    Probe* raw = p.get();
    g.Add(std::move(p));
    return raw;
}

// Tsimple::SetBounds sets only the group's own box; the TKomplex override would also scale the
// children, as the scaling test shows.
TKomplex* addGroup(TKomplex& g, double x, double y, double w, double h, uint8_t code = 5) {
    auto child = std::make_unique<TKomplex>();
    child->Tsimple::SetBounds(x, y, w, h);
    child->TypeTag = code;
    TKomplex* raw = child.get();
    g.Add(std::move(child));
    return raw;
}

// Paints once onto a throwaway 200 x 200 image with zero offsets; only the Probe logs matter.
void drawOn(Tsimple& object, PixelRect* clip = nullptr) {
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter p(&image);
    object.Draw(p, screenContext(), 0, 0, clip);
}

// A tolerance of 1e-9 absorbs rounding from the relative-coordinate arithmetic.
void expectBox(const Tsimple& o, double x, double y, double w, double h) {
    EXPECT_NEAR(o.X(), x, 1e-9);
    EXPECT_NEAR(o.Y(), y, 1e-9);
    EXPECT_NEAR(o.Width(), w, 1e-9);
    EXPECT_NEAR(o.Height(), h, 1e-9);
}

} // namespace

TEST(Grouping, SelectedChildrenBecomeOneGroupAtTheFirstOfThem) {
    TSeite page;
    Probe* before = addProbe(page, 5, 5, 1, 1);
    Probe* a = addProbe(page, -5, -4, 2, 1);
    Probe* between = addProbe(page, 8, 8, 1, 1);
    Probe* b = addProbe(page, -2, -1, 1, 1);
    a->IsSelected = b->IsSelected = true;

    // The selection is the 2 x 1 box at (-5,-4) and the 1 x 1 box at (-2,-1). The group takes the
    // first one's place in the list, ahead of the unselected object that lay between them.
    TKomplex* group = page.GroupSelected();

    ASSERT_NE(group, nullptr);
    ASSERT_EQ(page.Children.size(), 3u);
    EXPECT_EQ(page.Children[0].get(), before);
    EXPECT_EQ(page.Children[1].get(), group);
    EXPECT_EQ(page.Children[2].get(), between);
    // maxX and maxY start at 0: a group left of the page origin still reaches it.
    expectBox(*group, -5, -4, 5, 4);
    EXPECT_TRUE(group->IsSelected);
    ASSERT_EQ(group->Children.size(), 2u);
    // Children become relative to the group origin (-5,-4): a moves to (0,0), and b moves from
    // (-2,-1) to (3,3).
    expectBox(*group->Children[0], 0, 0, 2, 1);
    expectBox(*group->Children[1], 3, 3, 1, 1);
    // The selection passes from the children to the new group.
    EXPECT_FALSE(a->IsSelected || b->IsSelected);
}

TEST(Grouping, NothingSelectedCreatesNoGroup) {
    TSeite page;
    addProbe(page, 1, 1, 1, 1);
    // With no selected child there is nothing to group, so the call returns nullptr and the list
    // stays as it was.
    EXPECT_EQ(page.GroupSelected(), nullptr);
    EXPECT_EQ(page.Children.size(), 1u);
}

TEST(GroupDrawing, DraggedGroupOutlinesFiveChildrenButBoxesSix) {
    // With five children each one is painted once while tracking; with six the group paints none
    // of them, so no Probe logs a call.
    for (int n : {5, 6}) {
        TKomplex group;
        std::vector<Probe*> probes;
        for (int i = 0; i < n; ++i)
            probes.push_back(addProbe(group, i, 0, 1, 1));
        group.Tracking = true;
        drawOn(group);
        for (Probe* p : probes) {
            ASSERT_EQ(p->calls.size(), n < 6 ? 1u : 0u) << n;
            if (n < 6) {
                // The child sees Tracking set while it is being painted.
                EXPECT_TRUE(p->calls[0].tracking);
            }
            // The flag is cleared again afterwards in both cases, so the group's tracking does not
            // stay on any child.
            EXPECT_FALSE(p->Tracking);
        }
    }
}

TEST(GroupDrawing, RotatedGroupPaintsAndUngroupsChildrenAtTheTurnedPlace) {
    TSeite page;
    TKomplex* group = addGroup(page, 2, 3, 4, 2);
    // Angles count tenths of a degree: 900 is a quarter turn, and the wrap in SetAngleTree shows
    // that a full circle is 3600.
    group->Angle = 900;
    Probe* child = addProbe(*group, 0, 0, 1, 1);
    child->Angle = 100;

    drawOn(*group);
    ASSERT_EQ(child->calls.size(), 1u);
    // The centre (0.5, 0.5) turns a quarter anticlockwise about (2, 1).
    EXPECT_NEAR(child->calls[0].x, 1.0, 1e-9);
    EXPECT_NEAR(child->calls[0].y, 2.0, 1e-9);
    expectBox(*child, 0, 0, 1, 1); // put back after painting

    group->IsSelected = true;
    page.UngroupFirst(0);
    ASSERT_EQ(page.Children.size(), 1u);
    EXPECT_EQ(page.Children[0].get(), child);
    // On the page the child sits at the turned place plus the group origin: (2+1, 3+2). Its own
    // angle stays 100, and RotationChanged runs once.
    expectBox(*child, 3.0, 5.0, 1, 1);
    EXPECT_EQ(child->Angle, 100);
    EXPECT_EQ(child->rotations, 1);
    EXPECT_TRUE(child->IsSelected); // arrow tool
}

TEST(GroupDrawing, DamagedAreaGrowsOverTouchedObjectsAndOnlyAPagePassesIt) {
    TSeite page;
    Probe* touched = addProbe(page, 10, 10, 10, 10);
    Probe* far = addProbe(page, 100, 100, 10, 10);
    TKomplex* group = addGroup(page, 150, 150, 10, 10);
    Probe* inner = addProbe(*group, 0, 0, 5, 5);
    // PixelRect holds left, top, right and bottom; this area lies inside the touched object's
    // 10..20 box only.
    PixelRect clip{15, 15, 16, 16};

    // Painting the page widens the area over each object it touches. With a 7-pixel mark the
    // result is 10 - 7 = 3 and 20 + 7 = 27.
    drawOn(page, &clip);

    EXPECT_EQ(clip, (PixelRect{3, 3, 27, 27})); // touched box inflated by one mark
    ASSERT_EQ(touched->calls.size(), 1u);
    EXPECT_TRUE(touched->calls[0].clipped);
    // The far object is still logged once; the test does not check which area it was given.
    EXPECT_EQ(far->calls.size(), 1u);
    EXPECT_TRUE(inner->calls.empty()); // the group is outside the area
    PixelRect groupClip{150, 150, 155, 155};
    drawOn(page, &groupClip);
    ASSERT_EQ(inner->calls.size(), 1u);
    // The page hands its area to its direct children, but the group paints its own children
    // without one, offset by the group's left pixel 150.
    EXPECT_FALSE(inner->calls[0].clipped);
    EXPECT_EQ(inner->calls[0].dx, 150);
}

TEST(Ungrouping, ConstructionsAreNeverDissolved) {
    // Under the arrow tool the children of a dissolved group come out selected, which lets the
    // same UngroupSelected call dissolve the inner group too.
    state().ToolMode = ArrowTool;
    TSeite page;
    TKomplex* construction = addGroup(page, 0, 0, 5, 5, ConstructionCode);
    addProbe(*construction, 1, 1, 1, 1);
    TKomplex* outer = addGroup(page, 10, 10, 5, 5);
    TKomplex* inner = addGroup(*outer, 1, 1, 2, 2);
    addProbe(*inner, 0.5, 0.5, 1, 1);
    construction->IsSelected = outer->IsSelected = true;

    page.UngroupSelected(); // dissolves the outer group, then the selected inner one

    ASSERT_EQ(page.Children.size(), 2u);
    EXPECT_EQ(page.Children[0].get(), construction);
    // The leaf's page place adds up the nested origins: 10 + 1 + 0.5 = 11.5 on both axes.
    expectBox(*page.Children[1], 11.5, 11.5, 1, 1);
    // Even UngroupFirst leaves a construction whole, with its one child.
    page.UngroupFirst(0);
    EXPECT_EQ(page.Children[0].get(), construction);
    EXPECT_EQ(construction->Children.size(), 1u);
}

TEST(GroupResize, TextKeepsProportionsAndTinySizesAreRefused) {
    state().ScaleX = state().ScaleY = 10;
    struct Case {
        bool text;
        double toX;
        double width, height;
    } cases[] = {
        {false, 8, 8, 2},      // free resize
        {true, 8, 8, 4},       // text inside a subgroup forces proportions
        {false, 0.0005, 4, 2}, // 0.001 cm or less: refused
    };
    for (const Case& c : cases) {
        TKomplex group;
        group.Tsimple::SetBounds(0, 0, 4, 2);
        TKomplex* sub = addGroup(group, 0, 0, 4, 2);
        Probe* child = addProbe(*sub, 0, 0, 4, 2, c.text ? TextCode : 1);
        uint8_t zone = ZoneRight | ZoneHit;
        // ZoneRight combined with ZoneHit grabs the right edge. zone is passed by reference
        // because tracking may rewrite it.
        group.BeginTrack(zone, 0);
        // No KeepProportions flag is passed, so the 8 x 4 result in the text case comes from the
        // text child alone: doubling the width from 4 to 8 doubles the height from 2 to 4.
        group.TrackResize(zone, 0, c.toX, 1);
        expectBox(group, 0, 0, c.width, c.height);
        // The child two levels down follows the group's new size.
        expectBox(*child, 0, 0, c.width, c.height);
    }
}

TEST(GroupScaling, SetBoundsScalesChildrenButNotAlongAZeroSide) {
    TKomplex group;
    // The group has zero height, so there is no height ratio to scale by.
    group.Tsimple::SetBounds(0, 0, 4, 0);
    Probe* child = addProbe(group, 1, 1, 2, 1);
    // The width going from 4 to 8 doubles the child's x and width (1 to 2, 2 to 4). Along the zero
    // height nothing scales, so y and height stay 1.
    group.SetBounds(10, 10, 8, 3);
    expectBox(*child, 2, 1, 4, 1);
    expectBox(group, 10, 10, 8, 3);
}

TEST(GroupMirror, ChildrenFollowEveryTransformKind) {
    struct Case {
        uint8_t kind;
        double x, y, w, h;     // child afterwards
        double gx, gy, gw, gh; // group afterwards
    } cases[] = {
        {0, 1, 3, 3, 1, 0, 0, 10, 6},
        {1, 6, 2, 3, 1, 0, 0, 10, 6},
        {2, 3, 6, 1, 3, 2, -2, 6, 10},
        {3, 2, 1, 1, 3, 2, -2, 6, 10},
    };
    for (const Case& c : cases) {
        TKomplex group;
        group.Tsimple::SetBounds(0, 0, 10, 6);
        Probe* child = addProbe(group, 1, 2, 3, 1);
        // Kind 0 flips top and bottom (child y = 6 - 2 - 1 = 3), and kind 1 flips left and right
        // (x = 10 - 1 - 3 = 6). Kinds 2 and 3 exchange the axes about the group centre (5,3),
        // moving the group to (5-3, 3-5) = (2,-2) with size 6 x 10.
        group.Transform(c.kind);
        SCOPED_TRACE(c.kind);
        expectBox(*child, c.x, c.y, c.w, c.h);
        expectBox(group, c.gx, c.gy, c.gw, c.gh);
    }
}

TEST(GroupBounds, GuideLinesDoNotWidenAndNormaliseKeepsPagePositions) {
    TKomplex group;
    group.Tsimple::SetBounds(1, 1, 0, 0);
    addProbe(group, 2, 3, 1, 1);
    addProbe(group, 4, 1, 1, 1);
    addProbe(group, -30, -30, 60, 60, GuideLineCode);
    // The guide line's -30..30 box is ignored. The other children reach 4 + 1 = 5 across and 3 + 1
    // = 4 down, measured from the group's own origin.
    group.RecalcBounds();
    expectBox(group, 1, 1, 5, 4);

    // Normalise moves the origin to the children's minimum (2,1). The group goes to (1+2, 1+1) =
    // (3,2) with size 3 x 3, and each child shifts by (-2,-1), so page positions stay the same.
    group.Normalise();
    expectBox(group, 3, 2, 3, 3);
    expectBox(*group.Children[0], 0, 2, 1, 1);
    expectBox(*group.Children[1], 2, 0, 1, 1);
}

TEST(Stacking, SelectionMovesToTheTopOrBottomInItsOwnOrder) {
    TSeite page;
    Probe* a = addProbe(page, 0, 0, 1, 1);
    Probe* b = addProbe(page, 1, 0, 1, 1);
    Probe* c = addProbe(page, 2, 0, 1, 1);
    Probe* d = addProbe(page, 3, 0, 1, 1);
    b->IsSelected = d->IsSelected = true;
    auto order = [&] {
        std::vector<Tsimple*> out;
        for (auto& child : page.Children)
            out.push_back(child.get());
        return out;
    };

    // Selected children move to the end, with b still before d.
    page.BringToFront();
    EXPECT_EQ(order(), (std::vector<Tsimple*>{a, c, b, d}));
    // Then they move to the start, again in their own order; the unselected children keep theirs.
    page.SendToBack();
    EXPECT_EQ(order(), (std::vector<Tsimple*>{b, d, a, c}));
    EXPECT_TRUE(b->IsSelected && d->IsSelected);
    // Reordering changes only the list, not positions or selection.
    expectBox(*b, 1, 0, 1, 1);
}

TEST(Selection, CopyingTwoObjectsPutsATemporaryGroupOnTheClipboard) {
    TSeite page;
    TKomplex* a = addGroup(page, 1, 1, 2, 2);
    TKomplex* b = addGroup(page, 5, 5, 1, 1);
    a->IsSelected = b->IsSelected = true;

    // The two selected objects are written as one temporary group under SelectionGroupCode.
    // Afterwards the page holds the same two objects, still selected and in place.
    page.CopySelection();

    ASSERT_EQ(page.Children.size(), 2u);
    EXPECT_TRUE(a->IsSelected && b->IsSelected);
    expectBox(*b, 5, 5, 1, 1);
    const QByteArray record = clipboardRecord();
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(uint8_t(record[0]), SelectionGroupCode);
    MemoryStream stream(record);
    // The type byte is read first because ObjectFactory takes it as an argument.
    const uint8_t code = stream.readByte();
    auto copy = ObjectFactory(stream, code);
    EXPECT_EQ(copy->TypeTag, GroupCode); // read back as a plain group
    EXPECT_EQ(dynamic_cast<TKomplex&>(*copy).Children.size(), 2u);
}

TEST(Selection, DeleteRemovesTheSelectionAndCountsAreKept) {
    TSeite page;
    Probe* a = addProbe(page, 0, 0, 1, 1);
    Probe* b = addProbe(page, 1, 0, 1, 1);
    Probe* c = addProbe(page, 2, 0, 1, 1);
    page.DeleteSelection(); // nothing selected: nothing happens
    EXPECT_EQ(page.Children.size(), 3u);
    page.SelectAll();
    a->SetSelected(false);
    // SelectedCount gives the number of selected children and the last of them; FirstSelected
    // gives the first.
    EXPECT_EQ(page.SelectedCount().count, 2);
    EXPECT_EQ(page.SelectedCount().last, c);
    EXPECT_EQ(page.FirstSelected(), b);

    page.DeleteSelection();
    ASSERT_EQ(page.Children.size(), 1u);
    EXPECT_EQ(page.Children[0].get(), a);
    // any() is false once no selected child remains.
    EXPECT_FALSE(page.SelectedCount().any());
}

TEST(SetAngleTree, TurnsTheWholeTreeByTheDifference) {
    TKomplex group;
    group.Angle = 100;
    Probe* child = addProbe(group, 0, 0, 1, 1);
    child->Angle = 3550;
    child->IsSelected = true;
    TKomplex* sub = addGroup(group, 0, 0, 1, 1);
    Probe* grandchild = addProbe(*sub, 0, 0, 1, 1);
    grandchild->Angle = 50;

    // Every node turns by the difference 200 - 100 = 100 tenths. The child's 3550 becomes 3650 and
    // wraps to 50, the subgroup's 0 becomes 100, and the grandchild's 50 becomes 150.
    SetAngleTree(group, 200);

    EXPECT_EQ(group.Angle, 200);
    EXPECT_EQ(child->Angle, 50);
    EXPECT_EQ(sub->Angle, 100);
    EXPECT_EQ(grandchild->Angle, 150);
    EXPECT_EQ(child->rotations, 1);
    // A turned child is deselected and is told once through RotationChanged.
    EXPECT_FALSE(child->IsSelected);
}

TEST(GroupCopy, AssignReplacesChildrenByCopiesInOrder) {
    TKomplex source;
    addGroup(source, 1, 1, 1, 1);
    TKomplex* second = addGroup(source, 2, 2, 2, 2);
    addGroup(*second, 0.5, 0.5, 1, 1);
    TKomplex target;
    addGroup(target, 9, 9, 9, 9);
    // RememberedChild points into the children that Assign replaces.
    target.RememberedChild = target.Children[0].get();

    target.Assign(source);

    // It is cleared, since the child it pointed to was destroyed with the old children.
    EXPECT_EQ(target.RememberedChild, nullptr);
    ASSERT_EQ(target.Children.size(), 2u);
    expectBox(*target.Children[1], 2, 2, 2, 2);
    // The copies are new objects, and the nested subgroup is copied as well.
    EXPECT_NE(target.Children[1].get(), second);
    EXPECT_EQ(dynamic_cast<TKomplex&>(*target.Children[1]).Children.size(), 1u);
}

// A page drawn band by band: each band draws the objects that reach into it, and no more,
// however the objects overlap one another.
TEST(GroupDrawing, ABandDrawsWhatReachesIntoItWithoutGrowing) {
    TSeite page;
    Probe* inBand = addProbe(page, 10, 10, 10, 40);
    Probe* touchingIt = addProbe(page, 15, 45, 10, 40); // overlaps inBand, not the band
    Probe* nearEdge = addProbe(page, 30, 34, 5, 5);     // one mark below the band's edge
    TKomplex* group = addGroup(page, 50, 0, 20, 20);
    Probe* inner = addProbe(*group, 0, 0, 5, 5);
    const PixelRect band{0, 0, 200, 30};
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter p(&image);
    // DrawBand paints only what reaches into the band, within one mark. Unlike Draw with an area,
    // it never widens the band, so an object that merely overlaps a painted one is left out.
    page.DrawBand(p, screenContext(), 0, 0, band);
    EXPECT_EQ(inBand->calls.size(), 1u);
    // touchingIt spans 45..85 down, clear of the band's 0..30 even with a 7-pixel mark.
    EXPECT_TRUE(touchingIt->calls.empty());
    // nearEdge starts at 34, 4 pixels below the band and so within the mark's reach.
    EXPECT_EQ(nearEdge->calls.size(), 1u);
    ASSERT_EQ(inner->calls.size(), 1u);
    // The group's child is painted with the group's left pixel 50 as its offset.
    EXPECT_EQ(inner->calls[0].dx, 50);
}
