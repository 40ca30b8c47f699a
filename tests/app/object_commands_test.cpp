/*
 * Tests for the object commands on the current page: aligning and spacing, duplicating, rotating,
 * stacking order, grouping, decomposing and selecting all. Each test adds selected rectangles and
 * guide lines to the page, runs one command against its own undo history, and checks positions,
 * order, selection, undo captions and the document's saved state. Dialog answers come from hook
 * members set on the command object.
 */
#include "app/object_commands.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "shapes/hilfslinie.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

using test::shownMessages;

// The commands and the test share the one current page of the program state, which EnsureDocument
// provides before each test.
struct ObjectCommandsTest : ::testing::Test {
    void SetUp() override { EnsureDocument(); }
    TKomplex& page() { return *state().CurrentPage; }
    // Adds a rectangle, selected unless told otherwise, and returns a raw pointer that stays valid
    // while the page owns it.
    TRechteck* addBox(double x, double y, double w, double h, bool selected = true) {
        auto r = std::make_unique<TRechteck>();
        r->SetBounds(x, y, w, h);
        r->SetSelected(selected);
        TRechteck* p = r.get();
        page().Add(std::move(r));
        return p;
    }
    THilfslinie* addGuide(bool horizontal, double at) {
        auto g = std::make_unique<THilfslinie>();
        g->Place(horizontal, at);
        g->SetSelected(true);
        THilfslinie* p = g.get();
        page().Add(std::move(g));
        return p;
    }
    UndoHistory undo;
    ObjectCommands commands{undo, nullptr};
};

// Tops at 1, 4 and 10 with heights 1, 2 and 1 span from 1 to 11, which is 10, minus 4 of height
// gives 6 free, so two gaps of 3: the middle box moves to 2 + 3 = 5 and the outer boxes stay.
TEST_F(ObjectCommandsTest, EqualGapsKeepTheOuterObjectsAndSpreadTheFreeSpace) {
    // Listed out of order: the objects are taken by position, not by list order.
    TRechteck* last = addBox(3, 10, 1, 1);
    TRechteck* first = addBox(2, 1, 1, 1);
    TRechteck* middle = addBox(1, 4, 1, 2);
    addGuide(true, 7); // guide lines never move and take no part
    commands.align(AlignButton::GapsVertical);
    EXPECT_DOUBLE_EQ(first->Y(), 1);
    EXPECT_DOUBLE_EQ(middle->Y(), 5);
    EXPECT_DOUBLE_EQ(last->Y(), 10);
    EXPECT_DOUBLE_EQ(page().Children[3]->Y(), 7);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Ausrichten");
    // The same along x.
    for (auto [o, x] : {std::pair{first, 1.0}, {middle, 4.0}, {last, 10.0}})
        o->SetX(x);
    // The middle box gets width 2, so along x the same sums give 5.
    middle->SetWidth(2);
    commands.align(AlignButton::GapsHorizontal);
    EXPECT_DOUBLE_EQ(middle->X(), 5);
}

// For a at (3,2) size 2×1 and b at (5,6) size 4×3: Left and Top align to the outermost edge, Right
// and Bottom put a's far edge on b's 9, and the centre buttons put b's centre on a's, x = 4 and y
// = 2.5.
TEST_F(ObjectCommandsTest, ReferenceObjectOfTheEdgeButtons) {
    TRechteck* a = addBox(3, 2, 2, 1);
    TRechteck* b = addBox(5, 6, 4, 3);
    struct Case {
        AlignButton button;
        double ax, bx, ay, by;
    } cases[] = {
        {AlignButton::Left, 3, 3, 2, 6},    {AlignButton::Right, 7, 5, 2, 6},
        {AlignButton::CentreX, 3, 2, 2, 6}, {AlignButton::Top, 3, 5, 2, 2},
        {AlignButton::Bottom, 3, 5, 8, 6},  {AlignButton::CentreY, 3, 5, 2, 1},
    };
    for (const Case& c : cases) {
        a->SetBounds(3, 2, 2, 1);
        b->SetBounds(5, 6, 4, 3);
        commands.align(c.button);
        EXPECT_DOUBLE_EQ(a->X(), c.ax) << int(c.button);
        EXPECT_DOUBLE_EQ(b->X(), c.bx) << int(c.button);
        EXPECT_DOUBLE_EQ(a->Y(), c.ay) << int(c.button);
        EXPECT_DOUBLE_EQ(b->Y(), c.by) << int(c.button);
    }
}

TEST_F(ObjectCommandsTest, SelectedGuideLineOrAnchorIsTheReference) {
    TRechteck* a = addBox(3, 2, 2, 1);
    TRechteck* b = addBox(5, 6, 4, 3);
    // A selected vertical guide at x = 8 becomes the reference: both boxes move their left edge to
    // it, and the guide keeps its place.
    THilfslinie* guide = addGuide(false, 8);
    commands.align(AlignButton::Left);
    EXPECT_DOUBLE_EQ(a->X(), 8);
    EXPECT_DOUBLE_EQ(b->X(), 8);
    EXPECT_DOUBLE_EQ(guide->X(), 8);
    // A plain anchor does not overrule a guide line; without the guide it does.
    page().RememberedChild = b;
    a->SetX(3);
    b->SetX(5);
    commands.align(AlignButton::Left);
    EXPECT_DOUBLE_EQ(a->X(), 8);
    guide->SetSelected(false);
    a->SetX(3);
    b->SetX(5);
    commands.align(AlignButton::Left);
    EXPECT_DOUBLE_EQ(a->X(), 5);
}

TEST_F(ObjectCommandsTest, CentringBetweenMarginsOrTwoGuideLines) {
    TRechteck* a = addBox(1, 1, 4, 2);
    commands.align(AlignButton::CentreBetweenLeftRight);
    // With no guide selected, a 4-wide box is centred between 2 and 19, giving 8.5; vertically a
    // 2-high box is centred between 2 and 27.6.
    EXPECT_DOUBLE_EQ(a->X(), (2 + 19 - 4) / 2.0);
    commands.align(AlignButton::CentreBetweenTopBottom);
    EXPECT_DOUBLE_EQ(a->Y(), (2 + 27.6 - 2) / 2.0);
    addGuide(false, 12);
    // Guides added at 12 and then 4 are sorted, so the box is centred between 4 and 12: (4 + 12 −
    // 4) / 2 = 6.
    addGuide(false, 4); // bounds are taken in ascending order
    commands.align(AlignButton::CentreBetweenLeftRight);
    EXPECT_DOUBLE_EQ(a->X(), 6);
}

TEST_F(ObjectCommandsTest, DuplicatesAreOffsetCopiesLeftUnselected) {
    TRechteck* source = addBox(2, 3, 1, 1);
    // The hook asks for three copies shifted by 1 along x and 0 along y, giving copies at x = 3, 4
    // and 5; source and copies all end unselected.
    commands.askDuplicate = [] { return DuplicateRequest{3, 1, 0}; };
    commands.duplicate();
    ASSERT_EQ(page().Children.size(), 4u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(page().Children[size_t(k)]->X(), 2 + k);
        EXPECT_DOUBLE_EQ(page().Children[size_t(k)]->Y(), 3);
    }
    EXPECT_EQ(page().SelectedCount().count, 0);
    EXPECT_FALSE(source->IsSelected);
    EXPECT_FALSE(document().isSaved());
    EXPECT_EQ(undo.undoStack().TopCaption(), "Duplizieren");
}

TEST_F(ObjectCommandsTest, DuplicatingSeveralObjectsGroupsThemFirst) {
    addBox(2, 3, 1, 1);
    addBox(5, 3, 1, 1);
    // One copy shifted by 2 along y: the two selected boxes are grouped first, so the copy is one
    // group at y = 3 + 2 = 5.
    commands.askDuplicate = [] { return DuplicateRequest{1, 0, 2}; };
    commands.duplicate();
    ASSERT_EQ(page().Children.size(), 2u);
    for (const auto& c : page().Children) {
        EXPECT_EQ(c->TypeTag, GroupCode);
        EXPECT_EQ(static_cast<TKomplex&>(*c).Children.size(), 2u);
    }
    EXPECT_DOUBLE_EQ(page().Children[1]->Y(), 5);
    // Undo brings back the two loose objects.
    undo.Undo();
    EXPECT_EQ(page().Children.size(), 2u);
    // After undo the first child carries a plain rectangle's type tag again, not the group code.
    EXPECT_EQ(page().Children[0]->TypeTag, 3);
}

TEST_F(ObjectCommandsTest, RotationIsStoredInTenthsWithinOneTurn) {
    TRechteck* r = addBox(2, 3, 1, 1);
    // Angles are stored in tenths and wrapped into one turn: −90 gives 2700, 360 and −360 give 0,
    // and 12.34 gives 123.4 tenths, stored as 123.
    for (auto [degrees, tenths] : {std::pair{-90.0, 2700}, {360.0, 0}, {12.34, 123}, {-360.0, 0}}) {
        commands.askAngle = [d = degrees](double) { return d; };
        commands.rotate();
        EXPECT_EQ(r->Angle, tenths) << degrees;
    }
    EXPECT_EQ(undo.undoStack().TopCaption(), "Drehen");
    // Rotation needs exactly one selected object.
    addBox(5, 5, 1, 1);
    const size_t before = undo.undoStack().Count();
    // With two objects selected, rotate adds no undo step.
    commands.rotate();
    EXPECT_EQ(undo.undoStack().Count(), before);
}

TEST_F(ObjectCommandsTest, StackingOrderKeepsRelativeOrderAndPushesEvenWithoutSelection) {
    TRechteck* a = addBox(1, 1, 1, 1, false);
    TRechteck* b = addBox(2, 1, 1, 1);
    TRechteck* c = addBox(3, 1, 1, 1, false);
    TRechteck* d = addBox(4, 1, 1, 1);
    // Selected b and d move to the top in their own order, and sendToBack moves them to the bottom
    // the same way; unselected a and c keep their relative order.
    commands.bringToFront();
    std::vector<Tsimple*> order;
    for (auto& child : page().Children)
        order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<Tsimple*>{a, c, b, d}));
    commands.sendToBack();
    order.clear();
    for (auto& child : page().Children)
        order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<Tsimple*>{b, d, a, c}));

    page().DeselectAll();
    document().setSaved();
    const size_t before = undo.undoStack().Count();
    // With nothing selected the command still pushes an undo step, yet the document stays saved.
    commands.bringToFront();
    EXPECT_EQ(undo.undoStack().Count(), before + 1);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Reihenfolge");
    EXPECT_TRUE(document().isSaved());
}

TEST_F(ObjectCommandsTest, GroupNeedsTwoObjectsAndUngroupRestoresThem) {
    addBox(1, 1, 1, 1);
    // With only one object selected, group shows a message and adds no undo step.
    commands.group();
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"Gruppen können nur aus mehreren markierten Objekten gebildet werden."});
    EXPECT_FALSE(undo.canUndo());
    addBox(4, 5, 2, 1);
    commands.group();
    ASSERT_EQ(page().Children.size(), 1u);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Gruppe");
    // Moved and turned with the group, the members come back in its place, selected.
    page().Children[0]->MoveBy(1, 0);
    commands.ungroup();
    ASSERT_EQ(page().Children.size(), 2u);
    // The group moved by 1 along x, so after ungrouping the boxes that started at 1 and 4 stand at
    // 2 and 5.
    EXPECT_DOUBLE_EQ(page().Children[0]->X(), 2);
    EXPECT_DOUBLE_EQ(page().Children[1]->X(), 5);
    EXPECT_EQ(page().SelectedCount().count, 2);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Gruppe rückgängig");
}

TEST_F(ObjectCommandsTest, DecomposeDissolvesNestedGroupsDownToBasicObjects) {
    addBox(1, 1, 1, 1);
    addBox(3, 1, 1, 1);
    page().GroupSelected();
    addBox(6, 1, 1, 1);
    // The second GroupSelected groups the first group, which is still selected, with the new box,
    // giving two levels.
    page().GroupSelected(); // a group holding a group
    commands.decompose();
    EXPECT_EQ(page().Children.size(), 3u);
    for (const auto& c : page().Children)
        EXPECT_EQ(c->TypeTag, 3);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Gruppe in Basisobj.");
}

TEST_F(ObjectCommandsTest, SelectAllHandsOverToAnActiveEditor) {
    addBox(1, 1, 1, 1, false);
    bool editorActive = true;
    // While the hook reports an active editor, selectAll leaves the page selection unchanged;
    // otherwise it selects the page's objects itself.
    commands.editorSelectAll = [&] { return editorActive; };
    commands.selectAll();
    EXPECT_EQ(page().SelectedCount().count, 0);
    editorActive = false;
    commands.selectAll();
    EXPECT_EQ(page().SelectedCount().count, 1);
}

} // namespace
} // namespace papyrin
