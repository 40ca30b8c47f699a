// Formula text written through the real window: the formula tool, keys routed to the
// editor before the window's shortcuts, keys sent to the page view as the on-screen
// keyboard sends them, text of an input method, the clipboard, undo, and the grid written
// back to the page when formula mode is left, a command needs the page, or the page changes.
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/tools/formula_editing.h"
#include "app/window_fixture.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "platform/messages.h"
#include "support/fresh_state.h"
#include "text/fedit.h"
#include "text/ftext.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct FormulaEndToEnd : test::WindowFixture {
    // formula() is the window's formula editing, grid() is its TFedit, and keys() is the scroll
    // area, which receives typed keys in formula mode.
    FormulaEditing& formula() { return window->editor().formula(); }
    TFedit& grid() { return formula().editor(); }
    QWidget* keys() { return window->scroller(); }
    // Pressing sbedit enters formula mode. Every test calls this before touching the grid.
    void start() {
        press("sbedit");
        ASSERT_TRUE(formula().active());
    }
    // The page's formula texts.
    std::vector<TFText*> formulas() {
        std::vector<TFText*> out;
        for (const auto& child : currentPage().Children)
            if (auto* f = dynamic_cast<TFText*>(child.get())) out.push_back(f);
        return out;
    }
    // Joins the row texts, each followed by '|'. For example, rows "   2" and "a+b" give "
    // 2|a+b|".
    static QByteArray rowsOf(const TFText& f) {
        QByteArray out;
        for (const TTextLine& row : f.Rows)
            out += row.Text + '|';
        return out;
    }
};

TEST_F(FormulaEndToEnd, TypingWithASuperscriptRowIsWrittenBackAsOneUndoStep) {
    start();
    // Down first, so the typing lands in row 2 and row 1 stays free for the superscript.
    QTest::keyClick(keys(), Qt::Key_Down);
    QTest::keyClicks(keys(), "a+b");
    QTest::keyClick(keys(), Qt::Key_Up);
    QTest::keyClicks(keys(), "2");
    // After "a+b" the cursor stands at column 4. Up keeps that column, so the "2" is preceded by
    // three spaces.
    EXPECT_EQ(grid().rowText(1), "   2");
    EXPECT_EQ(grid().rowText(2), "a+b");
    EXPECT_TRUE(formulas().empty()) << "the grid is not on the page while it is edited";
    // Remembers the undo count: writing the grid back must add exactly one step.
    const int steps = document().undo().undoStack().Count();

    // Leaving formula mode with sbpfeil writes the grid to the page as one TFText at the top-left
    // margins.
    press("sbpfeil");
    EXPECT_FALSE(formula().active());
    ASSERT_EQ(formulas().size(), 1u);
    TFText& made = *formulas()[0];
    EXPECT_EQ(rowsOf(made), "   2|a+b|");
    EXPECT_DOUBLE_EQ(made.X(), document().MarginLeft);
    EXPECT_DOUBLE_EQ(made.Y(), document().MarginTop);
    EXPECT_EQ(document().undo().undoStack().Count(), steps + 1);
    EXPECT_FALSE(document().isSaved());

    // Entering again takes the text up for editing; leaving unchanged adds no step.
    start();
    // Row 2 comes back from the page text, and the page holds no formula while it is edited.
    EXPECT_EQ(grid().rowText(2), "a+b");
    EXPECT_TRUE(formulas().empty());
    press("sbpfeil");
    ASSERT_EQ(formulas().size(), 1u);
    // Unchanged, so the count is still steps + 1.
    EXPECT_EQ(document().undo().undoStack().Count(), steps + 1);

    // One undo removes the whole write-back step, so the formula disappears.
    trigger("Rueckgaengig1Click");
    EXPECT_TRUE(formulas().empty());
}

TEST_F(FormulaEndToEnd, AnEmptyGridMakesNoObjectAndAnEmptiedOneRemovesTheText) {
    start();
    // Leaving an empty grid makes no object and leaves the document saved.
    press("sbpfeil");
    EXPECT_TRUE(formulas().empty());
    EXPECT_TRUE(document().isSaved());

    start();
    QTest::keyClicks(keys(), "x");
    press("sbpfeil");
    ASSERT_EQ(formulas().size(), 1u);
    start();
    // Home then Delete removes the only character and empties the grid.
    QTest::keyClick(keys(), Qt::Key_Home);
    QTest::keyClick(keys(), Qt::Key_Delete);
    // Leaving with an emptied grid removes the text from the page. The undo below brings it back.
    press("sbpfeil");
    EXPECT_TRUE(formulas().empty());
    trigger("Rueckgaengig1Click");
    EXPECT_EQ(formulas().size(), 1u);
}

// Keys that the window also knows as shortcuts, and the Ctrl translations: what the grid
// holds afterwards, and that the window's command did not run.
TEST_F(FormulaEndToEnd, EditorKeysComeBeforeTheWindowShortcuts) {
    // Each case is one key sequence and the expected rows 1 and 2. The grid is cleared before each
    // case.
    struct Case {
        const char* name;
        std::function<void(QWidget*)> keys;
        QByteArray row1, row2;
    };
    const Case cases[] = {
        {"Ctrl+Q types the at sign",
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); }, "@", ""},
        {"Ctrl+E types the euro sign",
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier); }, "\x80", ""},
        {"Ctrl+N inserts a half row, not a new document",
         [](QWidget* w) {
             // "x" stands in row 1. Ctrl+N at Home inserts a half row above it, pushing "x" down
             // to row 2.
             QTest::keyClicks(w, "x");
             QTest::keyClick(w, Qt::Key_Home);
             QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
         },
         "", "x"},
        {"Ctrl+Y deletes the half row, not a redo",
         [](QWidget* w) {
             // The half row inserted by Ctrl+N takes the "y". Ctrl+Y then deletes that row with
             // its text, leaving both rows empty.
             QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
             QTest::keyClicks(w, "y");
             QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
         },
         "", ""},
    };
    start();
    // Any Ctrl+N that reached the window's new-document command would fail the test through this
    // connection.
    QObject::connect(window->menus().action("Neu1Click"), &QAction::triggered,
                     [] { ADD_FAILURE() << "Ctrl+N created a new document"; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid().clear();
        c.keys(keys());
        EXPECT_EQ(grid().rowText(1), c.row1);
        EXPECT_EQ(grid().rowText(2), c.row2);
    }
    // Typed text goes through the key's text, whatever the layout.
    grid().clear();
    // Key_unknown carries no key code to go by, so only the event's text can reach the grid. Both
    // characters land in row 1 in order.
    QTest::sendKeyEvent(QTest::Press, keys(), Qt::Key_unknown, QString::fromUtf8("ß"),
                        Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Press, keys(), Qt::Key_unknown, QString::fromUtf8("€"),
                        Qt::NoModifier);
    EXPECT_EQ(grid().rowText(1), "\xDF\x80");
}

TEST_F(FormulaEndToEnd, CtrlSMakesTheFormulaSmallInsteadOfSaving) {
    start();
    // Ctrl+S sets the Small attribute for what is typed next, and the Klein1Click action shows it
    // checked.
    QTest::keyClick(keys(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(grid().CurrentAttributes & FormulaAttr::Small);
    EXPECT_TRUE(window->menus().action("Klein1Click")->isChecked());
    EXPECT_TRUE(dialogs->saveChoices.empty());
    // A second Ctrl+S clears Small again.
    QTest::keyClick(keys(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(grid().CurrentAttributes & FormulaAttr::Small);
    press("sbpfeil");
    // Outside formula mode Klein1Click is disabled.
    EXPECT_FALSE(window->menus().action("Klein1Click")->isEnabled());
}

// The on-screen keyboard and macro playback type by sending key events to the page view.
TEST_F(FormulaEndToEnd, KeysSentToThePageViewAreTypedAndReportSetAndShift) {
    start();
    // The spies record each emission together with its argument, so every key's effect on the set
    // and shift can be counted.
    QSignalSpy sets(&formula(), &FormulaEditing::formulaSetChosen);
    QSignalSpy shifts(&formula(), &FormulaEditing::formulaShiftChanged);
    auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers m, const QString& text) {
        QKeyEvent event(type, key, m, text);
        QCoreApplication::sendEvent(window->pageView(), &event);
    };
    // F2 reports set 2. The next character is stored with font set 1, one less than the key
    // number.
    send(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, {});
    ASSERT_EQ(sets.count(), 1);
    EXPECT_EQ(sets.takeFirst().at(0).toInt(), 2);
    send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(grid().rowText(1), "a");
    EXPECT_EQ(FormulaAttr::fontSet(grid().row(1).Attributes[0]), 1);
    ASSERT_EQ(sets.count(), 1) << "the set lasts for one key";
    // The set is reported as 0 again right after the one character.
    EXPECT_EQ(sets.takeFirst().at(0).toInt(), 0);

    // F5 is the window's "Neu zeichnen" elsewhere; here it chooses the fourth set.
    QTest::keyClick(keys(), Qt::Key_F5);
    // Sent through the scroll area, unlike the page-view sends above.
    ASSERT_EQ(sets.count(), 1);
    EXPECT_EQ(sets.takeFirst().at(0).toInt(), 5);
    send(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, {});
    ASSERT_EQ(sets.count(), 1) << "any other key drops the set";
    EXPECT_EQ(sets.takeFirst().at(0).toInt(), 0);

    // Pressing and releasing Shift emit true then false. The B typed between them has font set 0,
    // because Escape dropped the set.
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {});
    send(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, "B");
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {});
    EXPECT_EQ(grid().rowText(1), "aB");
    EXPECT_EQ(FormulaAttr::fontSet(grid().row(1).Attributes[1]), 0);
    ASSERT_EQ(shifts.count(), 2);
    EXPECT_TRUE(shifts.at(0).at(0).toBool());
    EXPECT_FALSE(shifts.at(1).at(0).toBool());

    // Dead keys and input methods hand over composed text.
    QInputMethodEvent composed;
    // The commit string of an input method event is appended to row 1 like typed text.
    composed.setCommitString(QString::fromUtf8("é"));
    QCoreApplication::sendEvent(keys(), &composed);
    EXPECT_EQ(grid().rowText(1), "aB\xE9");
}

TEST_F(FormulaEndToEnd, RefusedKeysShowTheirMessageAndChangeNothing) {
    start();
    // With wrapping off, column 160 of row 2 is past where a row may reach. The typed "z" is
    // refused with a message and row 2 stays empty.
    grid().Wrap = false;
    grid().setCursor({160, 2});
    QTest::keyClicks(keys(), "z");
    EXPECT_EQ(grid().rowText(2), "");
    ASSERT_FALSE(test::shownMessages().texts().isEmpty());
    EXPECT_EQ(test::shownMessages().texts().last(), "Zeilen zu lang!");
}

TEST_F(FormulaEndToEnd, UndoClipboardAndSelectAllGoToTheEditor) {
    start();
    QTest::keyClicks(keys(), "abcd");
    // While the grid is edited, the undo command acts on the grid: one undo removes all four typed
    // characters.
    EXPECT_TRUE(window->menus().action("Rueckgaengig1Click")->isEnabled());
    trigger("Rueckgaengig1Click");
    EXPECT_EQ(grid().rowText(1), "");
    QTest::keyClicks(keys(), "abcd");
    QTest::keyClick(keys(), Qt::Key_Home);
    // Shift held over both steps: one block.
    QTest::sendKeyEvent(QTest::Press, keys(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
    // Shift is pressed before and released after both Right steps, so they extend one selection
    // over "ab".
    for (int i = 0; i < 2; ++i)
        QTest::sendKeyEvent(QTest::Press, keys(), Qt::Key_Right, QString(), Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Release, keys(), Qt::Key_Shift, QString(), Qt::NoModifier);
    ASSERT_TRUE(grid().hasSelection());
    // Cutting "ab" leaves "cd"; End and paste then give "cdab".
    trigger("sbcutClick");
    EXPECT_EQ(grid().rowText(1), "cd");
    QTest::keyClick(keys(), Qt::Key_End);
    trigger("sbpasteClick");
    EXPECT_EQ(grid().rowText(1), "cdab");
    // The clipboard holds a group with the formula text, which the page takes too.
    press("sbpfeil");
    // Leaving wrote "cdab" to the page. Pasting there now adds the clipboard's group, which holds
    // one TFText.
    trigger("sbpasteClick");
    const TKomplex* pasted = dynamic_cast<const TKomplex*>(currentPage().Children.back().get());
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->Children.size(), 1u);
    const auto* text = dynamic_cast<const TFText*>(pasted->Children[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(rowsOf(*text).contains("ab|")) << rowsOf(*text).constData();

    start();
    // Re-entering took the "cdab" text off the page, leaving only the pasted group. Select all and
    // delete then act on the grid alone, so that group stays the only child.
    trigger("Allesmarkieren1Click");
    trigger("Loeschen1Click");
    EXPECT_TRUE(grid().isEmpty());
    EXPECT_EQ(currentPage().Children.size(), 1u) << "select all marks the grid, not the page";
}

// Two line blocks copied with Ctrl+Insert and pasted with Shift+Insert arrive as blocks.
TEST_F(FormulaEndToEnd, SeveralBlocksArePastedAsBlocks) {
    start();
    // Return moves two rows down, so "eins" lands in row 2 and "zwei" in row 4.
    QTest::keyClick(keys(), Qt::Key_Down);
    QTest::keyClicks(keys(), "eins");
    QTest::keyClick(keys(), Qt::Key_Return);
    QTest::keyClicks(keys(), "zwei");
    // FCell is column then row: this selects columns 1..5 of rows 2..5, covering both words.
    grid().select({1, 2}, {5, 5});
    QTest::keyClick(keys(), Qt::Key_Insert, Qt::ControlModifier);
    // Moving on drops the block.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(keys(), Qt::Key_Down);
    // From row 4, six Downs reach row 10; Home goes to column 1.
    QTest::keyClick(keys(), Qt::Key_Home);
    ASSERT_EQ(grid().cursor(), (FCell{1, 10}));
    QTest::keyClick(keys(), Qt::Key_Insert, Qt::ShiftModifier);
    // The originals stay; the copy arrives below the cursor with the rows as far apart.
    std::vector<int> eins, zwei;
    // Scans the first 40 rows for both words: each must appear twice, the originals plus the copy.
    for (int r = 1; r <= 40; ++r) {
        if (grid().rowText(r) == "eins") eins.push_back(r);
        if (grid().rowText(r) == "zwei") zwei.push_back(r);
    }
    ASSERT_EQ(eins.size(), 2u);
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(eins[0], 2);
    EXPECT_EQ(zwei[0], 4);
    // The copy starts at or below row 10 and keeps the original gap of 2 rows.
    EXPECT_GE(eins[1], 10);
    EXPECT_EQ(zwei[1] - eins[1], 2);
}

TEST_F(FormulaEndToEnd, PageCommandsAndSavingWriteTheGridBackAndReenter) {
    start();
    QTest::keyClicks(keys(), "p1");
    // Changing page writes "p1" back and re-enters formula mode on the next page, whose grid is
    // empty.
    trigger("NaechsteSeite1Click");
    EXPECT_TRUE(formula().active());
    EXPECT_TRUE(grid().isEmpty());
    QTest::keyClicks(keys(), "p2");
    // Returning takes "p1" up for editing again.
    trigger("VorhergehendeSeite1Click");
    EXPECT_TRUE(formula().active());
    EXPECT_EQ(grid().rowText(1), "p1");
    // Saving writes the grid back, so both pages' rows are in the file. Afterwards formula mode
    // resumes with "p1" and the document counts as saved.
    const QString dump = saveAndDump("formel.pyn");
    EXPECT_TRUE(dump.contains("|p1\n")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("|p2\n")) << dump.toStdString();
    EXPECT_TRUE(formula().active());
    EXPECT_EQ(grid().rowText(1), "p1");
    EXPECT_TRUE(document().isSaved());
}

TEST_F(FormulaEndToEnd, PopupItemsDriveTheEditor) {
    start();
    QTest::keyClicks(keys(), "x");
    QTest::keyClick(keys(), Qt::Key_Home);
    // With the cursor at Home, inserting a half row moves "x" to row 2; deleting it moves "x" back
    // to row 1.
    trigger("HalbzeileEinfuegen1Click");
    EXPECT_EQ(grid().rowText(2), "x");
    trigger("HalbzeileLoeschen1Click");
    EXPECT_EQ(grid().rowText(1), "x");
    const bool wrap = grid().Wrap;
    // Umbrechen1Click toggles Wrap from whatever it was.
    trigger("Umbrechen1Click");
    EXPECT_NE(grid().Wrap, wrap);
    EXPECT_FALSE(window->menus().action("JetztUmbrechen1Click")->isEnabled());
}

// Keys repaint only the cells they changed; the image must still be what a full redraw
// paints, in formula mode and after leaving it (when the text on the page takes over).
TEST_F(FormulaEndToEnd, RepaintingChangedCellsMatchesAFullRedraw) {
    PageView& view = *window->pageView();
    // Finishes pending drawing and painting, then copies the canvas image so later drawing cannot
    // alter the result.
    auto shown = [&view] {
        view.completeDrawing();
        view.canvas().endPainting();
        return view.canvas().image().copy();
    };
    // A full page redraw first gives the reference that piecewise repainting must match.
    auto redrawn = [this, &view, &shown] {
        window->RedrawPage();
        return shown();
    };
    start();
    const QImage blank = shown();
    // The sequence mixes typing, a superscript, Insert, Backspace and a Ctrl+N half row, so many
    // kinds of cell change are repainted piecewise.
    QTest::keyClick(keys(), Qt::Key_Down);
    QTest::keyClicks(keys(), "x+y=z");
    QTest::keyClick(keys(), Qt::Key_Up);
    QTest::keyClick(keys(), Qt::Key_Left);
    QTest::keyClicks(keys(), "2");
    QTest::keyClick(keys(), Qt::Key_Home);
    QTest::keyClick(keys(), Qt::Key_Insert);
    QTest::keyClicks(keys(), "ab");
    QTest::keyClick(keys(), Qt::Key_Down);
    QTest::keyClick(keys(), Qt::Key_Backspace);
    QTest::keyClick(keys(), Qt::Key_N, Qt::ControlModifier);
    const QImage afterKeys = shown();
    // Makes sure the comparisons below are not passing on an unchanged image.
    EXPECT_FALSE(afterKeys == blank) << "the typed cells do not show";
    EXPECT_TRUE(afterKeys == redrawn()) << "keys left stale or missing cells";
    press("sbpfeil");
    const QImage afterLeaving = shown();
    EXPECT_TRUE(afterLeaving == redrawn()) << "leaving changed what the page shows";
    // The written-back page text must look the same as the grid did while it was edited.
    EXPECT_TRUE(afterLeaving == afterKeys);
    start();
    EXPECT_TRUE(shown() == afterKeys) << "entering changed what the page shows";
}

TEST_F(FormulaEndToEnd, ADoubleClickEditsAFormulaTextWhereverItStands) {
    // A formula text moved away from the margins, beside the one at the margins.
    start();
    // First a formula at the margins, through the grid.
    QTest::keyClicks(keys(), "oben");
    press("sbpfeil");
    // The second formula is built directly: one row "weg" with one attribute per letter, placed at
    // 5,12, away from the margins.
    auto moved = std::make_unique<TFText>();
    TFText& away = *moved;
    TTextLine row;
    row.Text = "weg";
    row.Attributes = {0, 0, 0};
    away.Rows.push_back(row);
    away.SetX(5);
    away.SetY(12);
    away.FitToRows();
    currentPage().Add(std::move(moved));
    // Converts 5.1,12.05 to view pixels with the scale factors, just inside the text's corner at
    // 5,12.
    const QPoint onIt(int(5.1 * state().ScaleX), int(12.05 * state().ScaleY));
    QTest::mouseDClick(window->pageView(), Qt::LeftButton, {}, onIt);
    ASSERT_TRUE(formula().active());
    EXPECT_EQ(grid().rowText(1), "weg");
    // The grid takes the text's own position, not the margin.
    EXPECT_DOUBLE_EQ(grid().X, 5);
    QTest::keyClick(keys(), Qt::Key_End);
    QTest::keyClicks(keys(), "!");
    press("sbpfeil");
    QByteArray texts;
    for (TFText* f : formulas())
        texts += rowsOf(*f);
    // Both formulas remain on the page: "oben" unchanged and "weg" extended.
    EXPECT_EQ(texts, "oben|weg!|");
}

TEST_F(FormulaEndToEnd, TheRulerLineIsDraggedAndKeptInsideThePage) {
    start();
    TLinealLine& ruler = formula().rulerLine();
    ASSERT_TRUE(ruler.shown());
    const QRect line = ruler.pixelRect();
    auto mouse = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, window->pageView()->mapToGlobal(at), Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(window->pageView(), &e);
    };
    // Grabs the ruler line at its x, 200 pixels below its top.
    const QPoint grab(line.x(), line.y() + 200);
    mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    const int column = grid().rulerColumn();
    // Moving 10 character widths left, converted to pixels, must move the ruler exactly 10
    // columns.
    const QPoint left(grab.x() - int(10 * grid().CharWidth * state().ScaleX), grab.y());
    mouse(QEvent::MouseMove, left, Qt::LeftButton);
    EXPECT_EQ(grid().rulerColumn(), column - 10);
    // Never nearer the page's left edge than 2 cm.
    mouse(QEvent::MouseMove, QPoint(3, grab.y()), Qt::LeftButton);
    // Dragged to pixel x 3, the ruler stops at 2, within one character width.
    EXPECT_NEAR(grid().rulerX(), 2.0, grid().CharWidth);
    mouse(QEvent::MouseButtonRelease, QPoint(3, grab.y()), Qt::NoButton);
    EXPECT_TRUE(grid().isEmpty()) << "dragging the ruler types nothing";
}

// "Lineal einstellen" asks for the column; the line stays inside the page whatever is typed.
TEST_F(FormulaEndToEnd, TheRulerIsSetByNumberAndKeptOnThePage) {
    start();
    // The zero-delay timer runs inside the modal dialog's event loop and answers for it. It must
    // be scheduled before the trigger, because trigger blocks until the dialog closes.
    auto answer = [](int value) {
        QTimer::singleShot(0, [value] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Lineal einstellen");
            EXPECT_EQ(box->labelText(), "Geben Sie die Position ein:");
            box->setIntValue(value);
            box->accept();
        });
    };
    answer(40);
    trigger("LinealEinstellen1Click");
    EXPECT_EQ(grid().rulerColumn(), 40);
    // 150 would put the ruler past the page. It is clamped to at most one character width inside
    // the page width, so its column ends below 150.
    answer(150);
    trigger("LinealEinstellen1Click");
    EXPECT_LE(grid().rulerX(), document().PageWidthCm - grid().CharWidth + 1e-9);
    EXPECT_LT(grid().rulerColumn(), 150);
}

TEST_F(FormulaEndToEnd, AProportionalFaceIsTakenOnlyAfterTheWarning) {
    start();
    auto* font = window->findChild<QComboBox*>("sbfontname");
    ASSERT_NE(font, nullptr);
    // No is queued first: the warning appears and the face stays Courier New. The later Yes
    // accepts Arial.
    test::shownMessages().answers.push_back(MsgAnswer::No);
    font->textActivated("Arial");
    ASSERT_FALSE(test::shownMessages().texts().isEmpty());
    EXPECT_TRUE(test::shownMessages().texts().last().startsWith("Diese Schrift ist eine "
                                                                "Proportionalschrift"));
    EXPECT_EQ(state().Text.FontName, "Courier New");
    test::shownMessages().answers.push_back(MsgAnswer::Yes);
    font->textActivated("Arial");
    EXPECT_EQ(state().Text.FontName, "Arial");
}

TEST_F(FormulaEndToEnd, ThePaletteSetsSpacingFinePositionAndSize) {
    start();
    auto* palette = window->findChild<QDialog*>("TFTextTooldlg");
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    auto click = [palette](const char* name) {
        auto* b = palette->findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    };
    auto* spacing = palette->findChild<QLineEdit*>("Zeilenabstand");
    ASSERT_NE(spacing, nullptr);
    // The spacing field uses a comma. One step up goes from 1,5 to 2,0, where the grid spacing is
    // 4; two steps down reach 1,0.
    EXPECT_EQ(spacing->text(), "1,5");
    click("ZeilenabstandAuf");
    EXPECT_EQ(spacing->text(), "2,0");
    EXPECT_EQ(grid().spacing(), 4);
    click("ZeilenabstandAb");
    click("ZeilenabstandAb");
    EXPECT_EQ(spacing->text(), "1,0");

    QTest::keyClicks(keys(), "x");
    // Left puts the cursor on the "x", so the position buttons change that character's attributes.
    QTest::keyClick(keys(), Qt::Key_Left);
    click("PositionHoch");
    click("PositionRechts");
    // Up gives a fine y of -1 and Right a fine x of 1. NormalePosition resets the attribute to 0.
    EXPECT_EQ(FormulaAttr::fineY(grid().row(1).Attributes[0]), -1);
    EXPECT_EQ(FormulaAttr::fineX(grid().row(1).Attributes[0]), 1);
    click("NormalePosition");
    EXPECT_EQ(grid().row(1).Attributes[0], 0);
    // Shrinking sets Small and checks Klein1Click, as Ctrl+S does.
    click("SchriftVerkleinern");
    EXPECT_TRUE(grid().CurrentAttributes & FormulaAttr::Small);
    EXPECT_TRUE(window->menus().action("Klein1Click")->isChecked());
    // Leaving formula mode hides the palette.
    press("sbpfeil");
    EXPECT_FALSE(palette->isVisible());
}

} // namespace
} // namespace papyrin
