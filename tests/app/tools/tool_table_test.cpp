/*
 * Checks the tool table against MouseTools. For each mode in expected, the table must give a tool
 * whose cursor and instruction MouseTools shows. One press, drag and release in that mode must
 * leave on the page only what that tool makes. The Host records only where text or properties
 * editing was asked for and pushes undo captions into an UndoHistory. Table rows without a make
 * function must ignore all mouse input.
 */
#include "app/tools/mouse_tools.h"

#include "app/tools/tool_modes.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "platform/image_canvas.h"
#include "shapes/poly.h"
#include "support/fresh_state.h"

#include <QCursor>
#include <gtest/gtest.h>

#include <optional>

namespace papyrin {
namespace {

constexpr double Scale = 40; // pixels per cm

struct Host : ToolHost {
    ImageCanvas canvas{QSize(900, 1200)};
    UndoHistory history;
    // These stay empty until the tools ask for editing, so each shows whether the request came and
    // at which pixel.
    std::optional<QPoint> textAt, propertiesAt;
    ViewCanvas* view() override { return &canvas; }
    void pushUndo(const QString& caption) override { history.Push(caption); }
    void keepVisible(QPoint) override {}
    void setPageCursor(const QCursor&) override {}
    void describe(const Tsimple*) override {}
    void editTextAt(QPoint pixel) override { textAt = pixel; }
    void editPropertiesAt(QPoint pixel) override { propertiesAt = pixel; }
};

QPoint px(double xCm, double yCm) {
    return {int(xCm * Scale), int(yCm * Scale)};
}

// SetUp leaves the program state's View unset; the tools reach the canvas only through the host.
struct ToolTableTest : ::testing::Test {
    void SetUp() override {
        ProgramState& st = state();
        st.ScaleX = st.ScaleY = Scale;
        document().PageList.push_back(std::make_unique<TSeite>());
        st.CurrentPage = document().PageList.back().get();
    }
    TKomplex& page() { return *state().CurrentPage; }
    Host host;
    MouseTools tools{host};
};

// What each tool shows and what one press, drag and release does in its mode.
struct Expected {
    uint8_t mode;
    Qt::CursorShape cursor;
    const char* addedKind; // the kind a drag from (2, 2) to (6, 5) puts on the page
    // True when the press asks the host to edit text at the pressed pixel.
    bool editsText;
};
// The two figure rows only put an object on the page after a second vertex and finishGesture.
const Expected expected[] = {
    {ArrowTool, Qt::ArrowCursor, nullptr, false},
    {TextTool, Qt::IBeamCursor, nullptr, true},
    {PointTool, Qt::CrossCursor, "Punkt", false},
    {LineTool, Qt::CrossCursor, "Linie", false},
    {RectangleTool, Qt::CrossCursor, "Rechteck", false},
    {EllipseTool, Qt::CrossCursor, "Ellipse", false},
    // A figure goes on the page when it ends: here by the next command.
    {PolylineTool, Qt::CrossCursor, "Streckenzug", false},
    {CurveTool, Qt::CrossCursor, "Kurve", false},
};

TEST_F(ToolTableTest, EveryModeHasItsToolWithCursorAndInstruction) {
    for (const Expected& e : expected) {
        const ToolInfo* info = toolOfMode(e.mode);
        ASSERT_NE(info, nullptr) << int(e.mode);
        ASSERT_NE(info->make, nullptr) << info->button;
        // Looking up the tool by its button name must lead back to the same row.
        EXPECT_EQ(toolOfButton(info->button), info);
        state().ToolMode = e.mode;
        EXPECT_EQ(tools.cursor().shape(), e.cursor) << info->button;
        // The status text is the row's instruction read as UTF-8.
        EXPECT_EQ(tools.statusText(), QString::fromUtf8(info->instruction));
        EXPECT_FALSE(tools.statusText().isEmpty());
    }
    // A row without a tool (one still to be built) leaves the page alone.
    for (const ToolInfo& info : toolTable()) {
        // Rows with a tool were checked above; only rows without one go through the gesture here.
        if (info.make) continue;
        state().ToolMode = info.mode;
        tools.mouseDown(px(2, 2), 0);
        tools.mouseMove(px(4, 4), 0, true);
        tools.mouseUp(px(4, 4), 0);
        tools.doubleClick(px(4, 4));
        // After the gesture the tools must hold no mouse capture.
        EXPECT_FALSE(tools.captured());
        EXPECT_TRUE(page().Children.empty()) << info.button;
        EXPECT_FALSE(host.textAt || host.propertiesAt) << info.button;
    }
}

TEST_F(ToolTableTest, APressDragAndReleaseReachTheToolOfTheMode) {
    for (const Expected& e : expected) {
        // Each row starts with an empty page, no undo steps and no editing requests, so whatever
        // the row expects comes from this gesture alone.
        page().Children.clear();
        host.history.Clear();
        host.textAt.reset();
        host.propertiesAt.reset();
        state().ToolMode = e.mode;
        tools.mouseDown(px(2, 2), 0);
        tools.mouseMove(px(4, 3), 0, true);
        tools.mouseMove(px(6, 5), 0, true);
        tools.mouseUp(px(6, 5), 0);
        // Only the figure tools still hold a gesture after the release.
        if (tools.gestureInProgress()) {
            // A figure takes a second vertex, then the next command ends it.
            tools.mouseDown(px(6, 2), 0);
            tools.mouseUp(px(6, 2), 0);
            tools.finishGesture();
        }
        EXPECT_FALSE(tools.gestureInProgress());
        EXPECT_FALSE(tools.captured());
        const char* name = toolOfMode(e.mode)->button;
        if (e.addedKind) {
            ASSERT_EQ(page().Children.size(), 1u) << name;
            // The undo caption wraps the kind name, as in "Rückgängig (Rechteck)".
            EXPECT_EQ(host.history.undoCaption(), QString("Rückgängig (%1)").arg(e.addedKind));
        } else {
            EXPECT_TRUE(page().Children.empty()) << name;
            EXPECT_FALSE(host.history.canUndo()) << name;
        }
        // The text tool asks for text at the press point (2, 2), not where the button came up.
        EXPECT_EQ(host.textAt, e.editsText ? std::optional(px(2, 2)) : std::nullopt) << name;
        // A double click opens properties with the arrow only.
        tools.doubleClick(px(3, 3));
        EXPECT_EQ(host.propertiesAt.has_value(), e.mode == ArrowTool) << name;
        // No tool takes the A key.
        EXPECT_FALSE(tools.keyDown(Qt::Key_A, 0)) << name;
    }
    // The drag of a figure moved its first vertex to where the button came up.
    state().ToolMode = PolylineTool;
    page().Children.clear();
    tools.mouseDown(px(2, 2), 0);
    tools.mouseMove(px(6, 5), 0, true);
    tools.mouseUp(px(6, 5), 0);
    tools.mouseDown(px(6, 2), 0);
    tools.mouseUp(px(6, 2), 0);
    tools.finishGesture();
    ASSERT_EQ(page().Children.size(), 1u);
    const auto& figure = dynamic_cast<const TPoly&>(*page().Children[0]);
    ASSERT_EQ(figure.Vertices.size(), 2u);
    // The figure runs from (6, 5), where the dragged first vertex came to rest, to (6, 2). Its box
    // therefore starts at (6, 2) and is 3 high.
    EXPECT_NEAR(figure.X(), 6, 1e-9);
    EXPECT_NEAR(figure.Y(), 2, 1e-9);
    EXPECT_NEAR(figure.Height(), 3, 1e-9);
}

} // namespace
} // namespace papyrin
