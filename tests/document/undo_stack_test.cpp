/*
 * Tests UndoHistory on a page of the shared document. Each command is pushed under its name before
 * the page is changed, so undoing it brings back the page content from before the push, and
 * redoing it brings back the content from after. The fixture appends a fresh page and makes it
 * current. The tests cover the menu captions, the loss of redo steps when a new command follows an
 * undo, shortening under memory pressure, snapshots that share picture pixels, and clearing.
 */
#include "document/document.h"
#include "document/undo_stack.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "pictures/bild.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct UndoTest : ::testing::Test {
    void SetUp() override {
        ProgramState& st = state();
        document().PageList.push_back(std::make_unique<TSeite>());
        st.CurrentPage = document().PageList.back().get();
    }
    // This is always the page that SetUp made current, so every test reads and changes that one
    // page.
    TKomplex& page() { return *state().CurrentPage; }
    void drawRectangle(double x) {
        // Push is called before the rectangle is added, so undoing this step leaves the page
        // without the rectangle.
        history.Push("Rechteck");
        auto r = std::make_unique<TRechteck>();
        r->SetBounds(x, 1, 2, 2);
        page().Add(std::move(r));
    }
    UndoHistory history;
};

TEST_F(UndoTest, UndoAndRedoSwapThePageAndNameTheCommand) {
    // While there is nothing to undo or redo, the captions carry no command name. Once a step
    // exists, its name follows in brackets.
    EXPECT_EQ(history.undoCaption(), "Rückgängig");
    EXPECT_EQ(history.redoCaption(), "Wiederherstellen");
    TKomplex* before = &page();
    drawRectangle(1);
    EXPECT_EQ(history.undoCaption(), "Rückgängig (Rechteck)");
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(page().Children.empty());
    EXPECT_EQ(&page(), before); // the page object stays; its content changes
    EXPECT_EQ(history.redoCaption(), "Wiederherstellen (Rechteck)");
    // Undoing the only step moves it onto the redo stack, leaving nothing to undo.
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.Redo());
    ASSERT_EQ(page().Children.size(), 1u);
    EXPECT_EQ(page().Children[0]->X(), 1);
    EXPECT_EQ(history.undoCaption(), "Rückgängig (Rechteck)");
    EXPECT_FALSE(history.Redo()); // popping an empty stack does nothing
}

TEST_F(UndoTest, ANewCommandAfterUndoEmptiesRedo) {
    drawRectangle(1);
    drawRectangle(4);
    history.Undo();
    EXPECT_TRUE(history.canRedo());
    // The new rectangle discards the redo step for the rectangle at 4. Two undos then remove the
    // rectangles at 7 and 1, which leaves those two steps on redo.
    drawRectangle(7);
    EXPECT_FALSE(history.canRedo());
    history.Undo();
    history.Undo();
    EXPECT_TRUE(page().Children.empty());
    EXPECT_EQ(history.redoStack().Count(), 2u);
}

TEST_F(UndoTest, UnderMemoryPressureTheHistoryShortensInsteadOfGrowing) {
    int load = 50;
    // memoryLoad is replaced by a lambda that reads load, so the test decides the memory pressure.
    history.undoStack().memoryLoad = [&load] { return load; };
    drawRectangle(1);
    drawRectangle(2);
    EXPECT_EQ(history.undoStack().Count(), 2u);
    load = 81;
    drawRectangle(3);
    drawRectangle(4);
    // At load 81 the steps for rectangles 3 and 4 each take the place of the newest step. The
    // count stays 2, holding the steps for 1 and 4.
    EXPECT_EQ(history.undoStack().Count(), 2u);
    load = 80; // at the limit, not above it
    drawRectangle(5);
    EXPECT_EQ(history.undoStack().Count(), 3u);
    // The oldest step is kept; the dropped ones were the newest at their time.
    history.Undo();
    EXPECT_EQ(page().Children.size(), 4u);
    // Undoing the step for rectangle 4 brings back the three rectangles that stood before it. The
    // step for 1 then empties the page.
    history.Undo();
    EXPECT_EQ(page().Children.size(), 3u);
    history.Undo();
    EXPECT_TRUE(page().Children.empty());
}

TEST_F(UndoTest, APictureSnapshotSharesThePixels) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto picture = std::make_unique<TBild>();
    picture->SetPicture(PictureData::fromImage(image));
    picture->SetBounds(1, 1, 4, 3);
    const TBild* original = picture.get();
    page().Add(std::move(picture));
    std::unique_ptr<TKomplex> snapshot = takeSnapshot(page());
    const auto& copy = dynamic_cast<const TBild&>(*snapshot->Children[0]);
    EXPECT_NE(&copy, original);
    // The copied picture points at the same image bits and the same stored bytes as the original,
    // so a snapshot does not duplicate the picture's data.
    EXPECT_EQ(copy.Picture().image().constBits(), original->Picture().image().constBits());
    EXPECT_EQ(copy.Picture().bytes().constData(), original->Picture().bytes().constData());
    EXPECT_EQ(copy.Width(), 4);
}

TEST_F(UndoTest, AClearedHistoryUndoesNothing) {
    drawRectangle(1);
    history.Undo();
    history.Clear();
    // After Clear neither stack holds a step, so both calls return false and the page stays as the
    // earlier undo left it.
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_TRUE(page().Children.empty());
}

} // namespace
} // namespace papyrin
