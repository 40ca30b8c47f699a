/*
 * Tests PropertyCommands with each property dialog replaced by a lambda registered through
 * setPropertyEditor, which receives the object to edit and returns the dialog's answer: 1 accepts,
 * 2 cancels. The fixture creates the document and its default objects, and it owns the UndoHistory
 * that the commands push onto. It also records every object a scripted dialog received and whether
 * the editor was in defaults mode at that moment. Each test then checks the page's children and
 * the captions and counts on the undo and redo stacks.
 */
#include "app/property_commands.h"

#include "app/configuration.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/undo_stack.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "text/text.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct PropertyCommandsTest : ::testing::Test {
    void SetUp() override {
        // CreateDefaultObjects must run before any command, because an inserted rectangle takes
        // its size from DefaultObjects and editDefault edits those same objects.
        EnsureDocument();
        CreateDefaultObjects();
    }
    // Clears the editor that scriptRectangleDialog installs, so a lambda that captures this
    // fixture is not called after the fixture is gone.
    void TearDown() override { setPropertyEditor(3, nullptr); }
    TKomplex& page() { return *state().CurrentPage; }
    // The rectangle dialog answers with result, after changing what change does.
    void scriptRectangleDialog(int result, std::function<void(Tsimple&)> change = {}) {
        // result and change are captured by copy, because the lambda outlives this call.
        setPropertyEditor(3, [this, result, change](Tsimple& object) {
            seen.push_back(&object);
            // The mode is recorded while the dialog is open, because the command turns it off
            // again afterwards.
            defaultsModes.push_back(propertyEditorInDefaultsMode());
            if (change) change(object);
            return result;
        });
    }
    UndoHistory undo;
    // Declared after undo, so that undo is already constructed when commands takes it.
    PropertyCommands commands{undo};
    std::vector<Tsimple*> seen;
    std::vector<bool> defaultsModes;
};

// The dialog is asked once, but a cancel leaves only the existing object on the page and keeps
// "Rechteck" as the only undo step.
TEST_F(PropertyCommandsTest, CancelledInsertionLeavesPageAndUndoAsBefore) {
    auto existing = std::make_unique<TRechteck>();
    existing->SetBounds(2, 3, 1, 1);
    existing->SetSelected(true);
    page().Add(std::move(existing));
    undo.Push("Rechteck");
    scriptRectangleDialog(2);
    commands.insert(InsertKind::Rectangle);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(page().Children.size(), 1u);
    EXPECT_EQ(undo.undoStack().Count(), 1u);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Rechteck");
}

// A cancelled dialog leaves no undo step and keeps what redo could bring back; OK keeps the
// step and ends the redo history.
TEST_F(PropertyCommandsTest, CancelledPropertiesLeaveBothStacksAsBefore) {
    auto existing = std::make_unique<TRechteck>();
    existing->SetBounds(2, 3, 1, 1);
    page().Add(std::move(existing));
    // Two pushes and one undo leave one undo step and one redo step for the loop below to
    // preserve.
    undo.Push("Rechteck");
    undo.Push("Verschieben");
    ASSERT_TRUE(undo.Undo());
    for (const bool insertion : {false, true}) {
        // editSelection needs the rectangle as the single selected object, so that the rectangle
        // dialog opens rather than the page's.
        page().Children[0]->SetSelected(!insertion);
        scriptRectangleDialog(2);
        if (insertion)
            commands.insert(InsertKind::Rectangle);
        else
            commands.editSelection();
        EXPECT_EQ(undo.undoStack().Count(), 1u) << insertion;
        EXPECT_EQ(undo.undoStack().TopCaption(), "Rechteck") << insertion;
        EXPECT_EQ(undo.redoStack().Count(), 1u) << insertion;
        EXPECT_EQ(page().Children.size(), 1u) << insertion;
    }
    page().Children[0]->SetSelected(true);
    // An accepted dialog records its step, and that new step ends the redo history.
    scriptRectangleDialog(1);
    commands.editSelection();
    EXPECT_EQ(undo.undoStack().TopCaption(), "Eigenschaften bearbeiten");
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(PropertyCommandsTest, InsertedObjectGoesBelowTheContentAndEndsSelected) {
    auto existing = std::make_unique<TRechteck>();
    // The new object should start at 9, which is two below this rectangle's bottom at 7 (3 + 4).
    existing->SetBounds(5, 3, 1, 4); // bottom at 7
    page().Add(std::move(existing));
    scriptRectangleDialog(1);
    commands.insert(InsertKind::Rectangle);
    ASSERT_EQ(page().Children.size(), 2u);
    const Tsimple& made = *page().Children[1];
    EXPECT_DOUBLE_EQ(made.X(), document().MarginLeft);
    EXPECT_DOUBLE_EQ(made.Y(), 9);
    EXPECT_DOUBLE_EQ(made.Width(), state().DefaultObjects[DefaultRectangle]->Width());
    EXPECT_TRUE(made.IsSelected);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Rechteck einfügen");
    // Too low for the printable height: back to the top margin.
    page().Children[0]->SetY(26);
    EXPECT_DOUBLE_EQ(nextFreeY(), document().MarginTop);
}

TEST_F(PropertyCommandsTest, ANewTextIsMadeThroughTheTextDialog) {
    bool asked = false;
    // Text insertion uses its own editor code, which TearDown does not clear, so this test removes
    // that editor itself.
    setPropertyEditor(8, [&asked](Tsimple& object) {
        asked = true;
        static_cast<ttext&>(object).SetPlainText("Aufgabe 1");
        return 1;
    });
    commands.insert(InsertKind::Text);
    setPropertyEditor(8, nullptr);
    ASSERT_TRUE(asked);
    ASSERT_EQ(page().Children.size(), 1u);
    // The cast checks that the inserted child really is a ttext, not just some object.
    auto* text = dynamic_cast<ttext*>(page().Children[0].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->PlainText(false), "Aufgabe 1");
    EXPECT_EQ(undo.undoStack().TopCaption(), "Text einfügen");
}

TEST_F(PropertyCommandsTest, DefaultRectangleChangesNewRectanglesOnly) {
    auto existing = std::make_unique<TRechteck>();
    TRechteck* old = existing.get();
    page().Add(std::move(existing));
    const int32_t oldColour = old->PenColor;
    // The scripted dialog changes the pen colour of whatever object it is given, here the default
    // rectangle.
    scriptRectangleDialog(1, [](Tsimple& o) { static_cast<TRechteck&>(o).PenColor = 0x0000FF; });
    commands.editDefault(DefaultRectangle);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], state().DefaultObjects[DefaultRectangle].get());
    EXPECT_TRUE(defaultsModes[0]);
    // The existing rectangle keeps its colour, while a freshly constructed TRechteck picks up the
    // edited default.
    EXPECT_EQ(old->PenColor, oldColour);
    EXPECT_EQ(TRechteck().PenColor, 0x0000FF);
    EXPECT_FALSE(propertyEditorInDefaultsMode());
}

TEST_F(PropertyCommandsTest, PropertiesEditTheSingleSelectedObjectOrThePage) {
    auto r = std::make_unique<TRechteck>();
    r->SetSelected(true);
    Tsimple* rect = r.get();
    page().Add(std::move(r));
    Tsimple* pageSeen = nullptr;
    // With nothing selected, editSelection hands the page itself to the GroupCode editor; with one
    // selected rectangle, it opens the rectangle dialog instead.
    setPropertyEditor(GroupCode, [&](Tsimple& o) {
        pageSeen = &o;
        return 1;
    });
    scriptRectangleDialog(1);
    commands.editSelection();
    EXPECT_EQ(seen, std::vector<Tsimple*>{rect});
    EXPECT_FALSE(defaultsModes[0]);
    EXPECT_EQ(undo.undoStack().TopCaption(), "Eigenschaften bearbeiten");
    page().DeselectAll();
    commands.editSelection();
    EXPECT_EQ(pageSeen, &page());
    setPropertyEditor(GroupCode, nullptr);
}

// editAt opens the dialog and returns true only when the single selected object lies under the
// point; each false case below leaves the dialog unopened.
TEST_F(PropertyCommandsTest, DoubleClickOpensOnlyTheSingleSelectedObjectUnderThePointer) {
    auto a = std::make_unique<TRechteck>();
    a->SetBounds(2, 2, 3, 3);
    Tsimple* first = a.get();
    auto b = std::make_unique<TRechteck>();
    b->SetBounds(10, 10, 3, 3);
    page().Add(std::move(a));
    page().Add(std::move(b));
    for (auto& child : page().Children)
        child->UpdatePixels();
    scriptRectangleDialog(1);
    // This point lies at half height on the left edge, where the outline of an unfilled rectangle
    // is hit.
    const QPoint inFirst(first->PixelX(), first->PixelY() + first->PixelHeight() / 2); // its edge
    EXPECT_FALSE(commands.editAt(inFirst.x(), inFirst.y())); // not selected
    page().Children[1]->SetSelected(true);
    EXPECT_FALSE(commands.editAt(inFirst.x(), inFirst.y())); // another one is
    first->SetSelected(true);
    EXPECT_FALSE(commands.editAt(inFirst.x(), inFirst.y())); // two are
    page().Children[1]->SetSelected(false);
    // ScaleX converts centimetres to pixels, and the same value serves for y here.
    const int32_t between = int32_t(7 * state().ScaleX); // at (7, 7) cm: no object
    EXPECT_FALSE(commands.editAt(between, between));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(commands.editAt(inFirst.x(), inFirst.y()));
    EXPECT_EQ(seen, std::vector<Tsimple*>{first});
    EXPECT_EQ(undo.undoStack().TopCaption(), "Eigenschaften bearbeiten");
}

TEST_F(PropertyCommandsTest, AxesCurvesAndGraphsAreInsertedThroughTheirDialogs) {
    // Each kind's editor code is also the TypeTag the inserted object must carry.
    const struct {
        InsertKind kind;
        uint8_t code;
        const char* caption;
    } kinds[] = {{InsertKind::Axis, 56, "Achse einfügen"},
                 {InsertKind::Function, 57, "Funktion einfügen"},
                 {InsertKind::Graph, 58, "Schaubild einfügen"}};
    for (const auto& k : kinds) {
        int answer = 2;
        // answer is captured by reference, so the same lambda cancels first and then accepts.
        setPropertyEditor(k.code, [&answer](Tsimple&) { return answer; });
        commands.insert(k.kind); // cancelled: nothing stays
        EXPECT_TRUE(page().Children.empty()) << k.caption;
        EXPECT_FALSE(undo.canUndo()) << k.caption;
        answer = 1;
        commands.insert(k.kind);
        ASSERT_EQ(page().Children.size(), 1u) << k.caption;
        EXPECT_EQ(page().Children[0]->TypeTag, k.code);
        EXPECT_EQ(undo.undoStack().TopCaption(), k.caption);
        // Removing the editor, the children and the undo steps lets the next kind start again from
        // an empty page and an empty undo stack.
        setPropertyEditor(k.code, nullptr);
        page().Children.clear();
        undo.undoStack().Clear();
    }
}

} // namespace
} // namespace papyrin
