/*
 * Tests MouseTools by driving it through a Host that records what the tools ask of it. Undo
 * captions go into an UndoHistory, and the cursor shape and the described object are kept for
 * checks; the other requests are ignored. Each test starts from a new page, set as the current
 * page of the program state, at 40 pixels per cm with an image canvas as the view. A drag is
 * always a press, two moves with the button held (through the midpoint, then to the end) and a
 * release. A click is the same gesture in arrow mode without movement.
 */
#include "app/tools/mouse_tools.h"

#include "app/tools/selection.h"
#include "app/tools/tool_modes.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "platform/image_canvas.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QCursor>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

using test::shownMessages;

// Both axes use this scale, so px(1, 1) is (40, 40) and one pixel is 0.025 cm.
constexpr double Scale = 40; // pixels per cm

// The cursor starts as the arrow and described as null, so a change in either shows that the tools
// called the host.
struct Host : ToolHost {
    explicit Host(ViewCanvas& canvas) : canvas(canvas) {}
    ViewCanvas& canvas;
    UndoHistory history;
    ViewCanvas* view() override { return &canvas; }
    void pushUndo(const QString& caption) override { history.Push(caption); }
    void keepVisible(QPoint) override {}
    void setPageCursor(const QCursor& c) override { cursor = c.shape(); }
    void describe(const Tsimple* object) override { described = object; }
    void editTextAt(QPoint) override {}
    void editPropertiesAt(QPoint) override {}
    Qt::CursorShape cursor = Qt::ArrowCursor;
    const Tsimple* described = nullptr;
};

// Truncates toward zero instead of rounding: px(1.5, 0.5) gives (60, 20), and 100 / Scale cm comes
// back as exactly 100 pixels.
QPoint px(double xCm, double yCm) {
    return {int(xCm * Scale), int(yCm * Scale)};
}

struct MouseToolsTest : ::testing::Test {
    void SetUp() override {
        ProgramState& st = state();
        st.ScaleX = st.ScaleY = Scale;
        document().PageList.push_back(std::make_unique<TSeite>());
        st.CurrentPage = document().PageList.back().get();
        st.View = &canvas;
    }
    TKomplex& page() { return *state().CurrentPage; }
    // Sets the tool mode first so that the whole gesture runs in that mode; the true flag marks
    // the button as held during both moves.
    void drag(uint8_t mode, QPoint from, QPoint to, uint8_t keys = 0) {
        state().ToolMode = mode;
        tools.mouseDown(from, keys);
        tools.mouseMove((from + to) / 2, keys, true);
        tools.mouseMove(to, keys, true);
        tools.mouseUp(to, keys);
    }
    // Always switches ToolMode to ArrowTool, so later gestures in a test also run with the arrow
    // unless they set a mode themselves.
    void click(QPoint at, uint8_t keys = 0) { drag(ArrowTool, at, at, keys); }
    // The returned pointer stays valid only while the page owns the rectangle; clearing Children
    // leaves it dangling.
    Tsimple* addRect(double x, double y, double w, double h) {
        auto r = std::make_unique<TRechteck>();
        r->SetBounds(x, y, w, h);
        Tsimple* added = r.get();
        page().Add(std::move(r));
        return added;
    }

    // Declared before host and tools because members are built in order and each takes a reference
    // to the one before it.
    ImageCanvas canvas{QSize(900, 1200)};
    Host host{canvas};
    MouseTools tools{host};
};

TEST_F(MouseToolsTest, DrawingToolsMakeTheBoxesOfTheirGesture) {
    // Boxes are x, y, width, height in cm. In both Ctrl rows the side is the mean of the two
    // extents: (4 + 2) / 2 = 3 for the rectangle, and (2 + 1) / 2 = 1.5 as the ellipse's half size
    // around (5, 5).
    const struct {
        uint8_t mode;
        QPointF from, to;
        uint8_t keys;
        QRectF box;
        const char* caption;
    } cases[] = {
        // Ctrl: 4 cm right, 2 down gives a 3 cm square.
        {RectangleTool, {2, 2}, {6, 4}, CtrlKey, {2, 2, 3, 3}, "Rechteck"},
        {RectangleTool, {2, 2}, {6, 4}, 0, {2, 2, 4, 2}, "Rechteck"},
        // The ellipse grows about the pressed point.
        {EllipseTool, {5, 5}, {7, 6}, 0, {3, 4, 4, 2}, "Ellipse"},
        {EllipseTool, {5, 5}, {7, 6}, CtrlKey, {3.5, 3.5, 3, 3}, "Ellipse"},
        // A flat line of 100 pixels is kept; Ctrl makes a line horizontal.
        {LineTool, {1, 1}, {1 + 100 / Scale, 1}, 0, {1, 1, 100 / Scale, 0}, "Linie"},
        {LineTool, {1, 1}, {5, 2}, CtrlKey, {1, 1, 4, 0}, "Linie"},
    };
    // Each case starts from an empty page marked saved, so a single child and an unsaved document
    // can only come from this drag.
    for (const auto& c : cases) {
        page().Children.clear();
        document().setSaved();
        drag(c.mode, px(c.from.x(), c.from.y()), px(c.to.x(), c.to.y()), c.keys);
        ASSERT_EQ(page().Children.size(), 1u) << c.caption;
        const Tsimple& o = *page().Children[0];
        EXPECT_NEAR(o.X(), c.box.x(), 1e-9) << c.caption;
        EXPECT_NEAR(o.Y(), c.box.y(), 1e-9) << c.caption;
        EXPECT_NEAR(o.Width(), c.box.width(), 1e-9) << c.caption;
        EXPECT_NEAR(o.Height(), c.box.height(), 1e-9) << c.caption;
        // After release the new object must have left its tracking state.
        EXPECT_FALSE(o.Tracking);
        EXPECT_FALSE(document().isSaved());
        // The top undo caption is the kind name that also labels the case.
        EXPECT_EQ(host.history.undoStack().TopCaption(), c.caption);
    }
}

TEST_F(MouseToolsTest, AClickOrATinyDragCreatesNothingAndChangesNothing) {
    for (uint8_t mode : {RectangleTool, EllipseTool, LineTool}) {
        drag(mode, px(3, 3), px(3, 3));
        // Drags too small to count: 7 by 3 pixels for the rectangle and the line, 3 by 3 for the
        // ellipse, whose box is twice the drag.
        drag(mode, px(3, 3), px(3, 3) + QPoint(mode == EllipseTool ? 3 : 7, 3));
    }
    EXPECT_TRUE(page().Children.empty());
    EXPECT_TRUE(document().isSaved());
    EXPECT_FALSE(host.history.canUndo());
    // Nothing of the outlines stays on the page image.
    canvas.endPainting();
    // The pixel 3 to the right of the press lies where these outlines passed; it must be white
    // again once painting ends.
    EXPECT_EQ(canvas.image().pixel(px(3, 3) + QPoint(3, 0)), QColor(Qt::white).rgb());
}

TEST_F(MouseToolsTest, APolylineEndsOnItsFirstVertexAndIsOneUndoStep) {
    state().ToolMode = PolylineTool;
    const QPoint vertices[] = {px(2, 2), px(6, 2), px(6, 5), px(2, 5), px(2, 2)};
    // Each vertex is a click without movement. The fifth lands on the first vertex and closes the
    // figure instead of adding a vertex, so four remain.
    for (QPoint v : vertices) {
        tools.mouseDown(v, 0);
        tools.mouseUp(v, 0);
    }
    EXPECT_FALSE(tools.gestureInProgress());
    ASSERT_EQ(page().Children.size(), 1u);
    const auto& poly = dynamic_cast<const TPoly&>(*page().Children[0]);
    EXPECT_EQ(poly.Vertices.size(), 4u);
    EXPECT_TRUE(poly.Closed);
    // The whole figure is one undo step, not one per vertex.
    EXPECT_EQ(host.history.undoStack().Count(), 1u);
    EXPECT_EQ(host.history.undoCaption(), "Rückgängig (Streckenzug)");
}

TEST_F(MouseToolsTest, AFigureOfOneVertexIsDropped) {
    state().ToolMode = CurveTool;
    tools.mouseDown(px(2, 2), 0);
    tools.mouseUp(px(2, 2), 0);
    tools.mouseDown(px(2, 2), 0); // the same vertex again ends it
    tools.mouseUp(px(2, 2), 0);
    EXPECT_TRUE(page().Children.empty());
    // So does a press there that goes on as a drag: nothing is left to follow the pointer.
    tools.mouseDown(px(4, 4), 0);
    tools.mouseUp(px(4, 4), 0);
    tools.mouseDown(px(4, 4), 0);
    tools.mouseMove(px(5, 5), 0, true);
    tools.mouseUp(px(5, 5), 0);
    EXPECT_TRUE(page().Children.empty());
    // After both dropped figures, the tools hold no gesture and no undo step was pushed.
    EXPECT_FALSE(tools.gestureInProgress());
    EXPECT_FALSE(host.history.canUndo());
}

TEST_F(MouseToolsTest, ClickSelectionTogglesAndKeepsTheAnchor) {
    Tsimple* a = addRect(1, 1, 2, 2);
    Tsimple* b = addRect(5, 1, 2, 2);
    // px(1, 1.5) lies on the left edge of a, which must still count as a hit.
    click(px(1, 1.5));
    EXPECT_TRUE(a->IsSelected);
    EXPECT_EQ(page().RememberedChild, a);
    click(px(5, 1.5), ShiftKey);
    EXPECT_TRUE(a->IsSelected && b->IsSelected);
    // Shift-click on a selected object deselects only that one.
    click(px(5, 1.5), ShiftKey);
    EXPECT_TRUE(a->IsSelected);
    EXPECT_FALSE(b->IsSelected);
    // Ctrl-click clears the remembered child.
    click(px(1, 1.5), CtrlKey);
    EXPECT_EQ(page().RememberedChild, nullptr);
    // A click on empty page deselects everything.
    click(px(15, 15));
    EXPECT_FALSE(a->IsSelected || b->IsSelected);
}

TEST_F(MouseToolsTest, RubberBandSelectsWhatLiesWhollyInside) {
    Tsimple* inside = addRect(1, 1, 2, 2);
    Tsimple* across = addRect(4, 1, 3, 2);
    Tsimple* turned = addRect(1, 4, 2, 2);
    turned->Angle = 450; // its turned corners reach beyond the band
    // The band spans (0.5, 0.5) to (5, 6.2). inside lies wholly within it, and across reaches x =
    // 7, beyond 5. The unturned box of turned (1 to 3 by 4 to 6) would fit, so only its turning
    // keeps it out.
    drag(ArrowTool, px(0.5, 0.5), px(5, 6.2));
    EXPECT_TRUE(inside->IsSelected);
    EXPECT_FALSE(across->IsSelected);
    EXPECT_FALSE(turned->IsSelected);
    // A band of 5 x 5 pixels is a click at its start.
    drag(ArrowTool, px(4, 1.5), px(4, 1.5) + QPoint(5, 5));
    EXPECT_TRUE(across->IsSelected);
    // Without Shift, the click replaces the earlier selection.
    EXPECT_FALSE(inside->IsSelected);
    // Selecting pushes no undo step.
    EXPECT_TRUE(host.history.undoStack().Count() == 0);
}

TEST_F(MouseToolsTest, DraggingTheMoveMarkMovesTheSelectionAsOneUndoStep) {
    Tsimple* a = addRect(2, 2, 2, 2);
    Tsimple* b = addRect(6, 2, 2, 2);
    addRect(10, 10, 1, 1);
    a->SetSelected(true);
    b->SetSelected(true);
    drag(ArrowTool, px(3, 3), px(4, 5)); // the centre mark of a
    ASSERT_EQ(page().Children.size(), 3u);
    // The drag of (1, 2) cm moves a from (2, 2) to (3, 4) and b by the same step, to x = 7.
    EXPECT_NEAR(a->X(), 3, 1e-9);
    EXPECT_NEAR(a->Y(), 4, 1e-9);
    EXPECT_NEAR(b->X(), 7, 1e-9);
    EXPECT_TRUE(a->IsSelected && b->IsSelected); // the temporary group is gone again
    EXPECT_EQ(host.history.undoCaption(), "Rückgängig (Position)");
    host.history.Undo();
    // After one undo the first child, a, is back at x = 2.
    EXPECT_NEAR(page().Children[0]->X(), 2, 1e-9);
}

TEST_F(MouseToolsTest, ResizingByACornerWithShiftKeepsTheAspect) {
    Tsimple* r = addRect(2, 2, 4, 2);
    r->SetSelected(true);
    // The bottom-right corner of the 4 by 2 rectangle is dragged by (2, 0.2). The height becomes
    // 2.2, and the width keeps the 2 : 1 aspect at 4.4 rather than following the pointer to 6.
    drag(ArrowTool, px(6, 4), px(8, 4.2), ShiftKey); // bottom-right mark
    EXPECT_NEAR(r->Height(), 2.2, 1e-6);
    EXPECT_NEAR(r->Width(), 4.4, 1e-6); // follows the height
    EXPECT_EQ(r->X(), 2);
}

// A stand-in for a constructed object: it is built on another object.
struct Dependant : TRechteck {
    // The object this one is built on; References reports only this pointer.
    Tsimple* base = nullptr;
    ReferenceList References() const override {
        ReferenceList list;
        list.add(base);
        return list;
    }
};

TEST_F(MouseToolsTest, ObjectsBuiltOnADraggedOneMoveWithIt) {
    Tsimple* point = addRect(2, 2, 1, 1);
    auto label = std::make_unique<Dependant>();
    label->SetBounds(5, 5, 1, 1);
    label->base = point;
    Dependant* l = label.get();
    page().Add(std::move(label));
    auto second = std::make_unique<Dependant>(); // built on the label: moves too
    second->SetBounds(8, 8, 1, 1);
    second->base = l;
    Tsimple* s = second.get();
    page().Add(std::move(second));
    Tsimple* other = addRect(12, 12, 1, 1);
    point->SetSelected(true);
    // The selected point comes first, then each object built on it, including s, which depends on
    // the point only through l; other is left out.
    EXPECT_EQ(collectDragged(page()), (std::vector<Tsimple*>{point, l, s}));
    // Dragging the point 1 cm right moves l from x = 5 to 6 and s from 8 to 9.
    drag(ArrowTool, px(2.5, 2.5), px(3.5, 2.5));
    EXPECT_NEAR(l->X(), 6, 1e-9);
    EXPECT_NEAR(s->X(), 9, 1e-9);
    EXPECT_NEAR(other->X(), 12, 1e-9);
}

TEST_F(MouseToolsTest, HoveringShowsTheMarkCursorAndDescribesTheObject) {
    Tsimple* r = addRect(2, 2, 4, 2);
    r->SetSelected(true);
    state().ToolMode = ArrowTool;
    // r spans (2, 2) to (6, 4). Its corners give diagonal cursors, the edge midpoints vertical or
    // horizontal ones, the centre (4, 3) the move cursor, and empty page the arrow.
    const struct {
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {{px(2, 2), Qt::SizeFDiagCursor}, {px(6, 2), Qt::SizeBDiagCursor},
                 {px(4, 2), Qt::SizeVerCursor},   {px(6, 3), Qt::SizeHorCursor},
                 {px(4, 3), Qt::SizeAllCursor},   {px(15, 15), Qt::ArrowCursor}};
    for (const auto& c : cases) {
        // false: the pointer moves with no button held.
        tools.mouseMove(c.at, 0, false);
        EXPECT_EQ(host.cursor, c.cursor) << c.at.x() << "," << c.at.y();
    }
    // (3, 2.5) is inside r but on none of its marks.
    tools.mouseMove(px(3, 2.5), 0, false);
    EXPECT_EQ(host.described, r);
    tools.mouseMove(px(15, 15), 0, false);
    EXPECT_EQ(host.described, nullptr);
}

TEST_F(MouseToolsTest, KeyboardMovingStepsTheSelectionByScreenPixels) {
    Tsimple* r = addRect(2, 2, 1, 1);
    // 1 / Scale cm is one screen pixel; with nothing selected the move reports false.
    EXPECT_FALSE(tools.moveSelection(1 / Scale, 0)); // nothing selected
    r->SetSelected(true);
    EXPECT_TRUE(tools.moveSelection(1 / Scale, 0));
    // x = 2 cm is 80 pixels, so a one-pixel step gives 81.
    EXPECT_EQ(r->PixelX(), 81);
    EXPECT_TRUE(r->IsSelected);
}

} // namespace
} // namespace papyrin
