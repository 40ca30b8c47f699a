/*
 * Tests a TextEditing controller bound to a ttext by driving it through key presses, typed text,
 * pointer moves and clipboard calls, then checking the text, the selection and the kinds of undo
 * records pushed. Each case calls bind first, which empties the history, loads the text, lays it
 * out and places the caret. Several cases set fields of the global state() (text colour, size,
 * style, quote conversion); those values are not reset and carry into later cases. The copy and
 * paste cases go through the real clipboard.
 */
#include "document/program_state.h"
#include "platform/clipboard.h"
#include "text/char_mapping.h"
#include "text/text.h"
#include "text/text_editing.h"

#include <QGuiApplication>

#include <cstring>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Modifier bits for the second argument of KeyDown, combined with | as in Shift | Ctrl.
constexpr uint8_t Shift = 1, Ctrl = 4;

class TextEditingTest : public ::testing::Test {
  protected:
    // Binding nullptr first is what empties the history: binding the same text again keeps it, as
    // BindingAnotherTextForgetsTheHistory shows. The text is set and fitted before binding, and
    // the selection is collapsed onto the caret afterwards.
    void bind(const QByteArray& text, int caret) {
        edit.Bind(nullptr); // each case starts with an empty history
        t.SetPlainText(text);
        t.FitBox();
        edit.Bind(&t);
        t.SelStart = t.SelEnd = t.CaretPos = caret;
    }
    // Reads each character's Ch, so a quote drawn with a converted glyph still reads as a plain
    // quote here.
    QByteArray text() const { return t.PlainText(false); }
    // Undo record kinds, oldest first; Stack().back() is the newest.
    std::vector<int> kinds() const {
        std::vector<int> k;
        for (const auto& r : edit.Stack())
            k.push_back(r.Kind);
        return k;
    }
    void expectSelection(int b, int e, int caret) const {
        EXPECT_EQ(edit.blkbegin(), b);
        EXPECT_EQ(edit.blkend(), e);
        EXPECT_EQ(edit.cpos(), caret);
    }

    ttext t;
    TextEditing edit;
};

} // namespace

// The selection grows at the caret's end: from caret 3, Shift+Right gives 3..4 with the caret at
// 4, and Shift+Left shrinks it back to empty.
TEST_F(TextEditingTest, ShiftArrowsExtendAndShrinkTheSelection) {
    bind("abcdef", 3);
    edit.KeyDown(Qt::Key_Right, Shift);
    expectSelection(3, 4, 4);
    edit.KeyDown(Qt::Key_Left, Shift);
    expectSelection(3, 3, 3);
    // Shift+Ctrl+Left from the end selects the last word; a plain arrow collapses the
    // selection to its start and records that.
    bind("ab cd", 5);
    // From 5 in "ab cd" the word starts at 3, so the selection is 3..5 with the caret at its left
    // end.
    edit.KeyDown(Qt::Key_Left, Shift | Ctrl);
    expectSelection(3, 5, 3);
    edit.KeyDown(Qt::Key_Right, 0);
    EXPECT_EQ(edit.blkbegin(), edit.blkend());
    EXPECT_EQ(edit.Stack().back().Kind, UndoMove);
    EXPECT_EQ(edit.Stack()[edit.Stack().size() - 2].Kind, UndoCollapse);
}

TEST_F(TextEditingTest, CaretKeysOverWordsAndLines) {
    struct Step {
        int key;
        uint8_t keys;
        int caret;
    };
    // "Hallo, Welt." then paragraphs of 3, 2 and 5 characters.
    bind("Hallo, Welt.", 12);
    // Ctrl+Left from 12 stops at 7, the start of "Welt", then at 0; Ctrl+Right stops at 7, then at
    // the end, 12.
    for (const Step& s : {Step{Qt::Key_Left, Ctrl, 7}, Step{Qt::Key_Left, Ctrl, 0},
                          Step{Qt::Key_Right, Ctrl, 7}, Step{Qt::Key_Right, Ctrl, 12}}) {
        edit.KeyDown(s.key, s.keys);
        EXPECT_EQ(edit.cpos(), s.caret) << s.key;
    }
    // Offsets: "abc" 0..2, break 3, "de" 4..5, break 6, "fghij" 7..11, end 12. Down from column 2
    // lands at 6, the end of the shorter "de", then at 9 (7 + 2). Up and Down on the first or last
    // line leave the caret where it is.
    bind("abc\rde\rfghij", 2);
    for (const Step& s :
         {Step{Qt::Key_Down, 0, 6}, Step{Qt::Key_Down, 0, 9}, Step{Qt::Key_Up, 0, 6},
          Step{Qt::Key_Home, 0, 4}, Step{Qt::Key_End, 0, 6}, Step{Qt::Key_Up, 0, 2},
          Step{Qt::Key_Up, 0, 2}, Step{Qt::Key_End, Ctrl, 12}, Step{Qt::Key_Down, 0, 12},
          Step{Qt::Key_Home, Ctrl, 0}}) {
        edit.KeyDown(s.key, s.keys);
        EXPECT_EQ(edit.cpos(), s.caret) << s.key;
    }
    // Caret moves are one undo step, back to where the first one started.
    EXPECT_EQ(kinds(), std::vector<int>{UndoMove});
    edit.Undo();
    EXPECT_EQ(edit.cpos(), 2);
}

TEST_F(TextEditingTest, TypingIsUndoneInWordsAndSpaces) {
    bind("", 0);
    // Letters merge into one UndoTyped, a space is its own UndoTypedSpace, and the next letter
    // opens a new step, so three undos peel off "c", " " and "ab".
    for (uint8_t ch : {'a', 'b', ' ', 'c'})
        edit.KeyPress(ch);
    EXPECT_EQ(text(), "ab c");
    EXPECT_EQ(kinds(), (std::vector<int>{UndoTyped, UndoTypedSpace, UndoTyped}));
    for (const char* expected : {"ab ", "ab", ""}) {
        edit.Undo();
        EXPECT_EQ(text(), expected);
        EXPECT_EQ(edit.cpos(), int(strlen(expected)));
    }
    EXPECT_FALSE(edit.CanUndo());
}

TEST_F(TextEditingTest, TypingAfterThePointerMovedStartsANewStep) {
    bind("xy", 2);
    edit.KeyPress('a');
    // The pointer move ends the typing step, so "b" at 0 is undone on its own even though it has
    // the same kind.
    edit.PointerDown(0);
    edit.KeyPress('b');
    EXPECT_EQ(text(), "bxya");
    edit.Undo();
    EXPECT_EQ(text(), "xya");
    edit.Undo();
    EXPECT_EQ(text(), "xy");
}

TEST_F(TextEditingTest, BackspaceAndDelete) {
    bind("abc", 0);
    edit.KeyDown(Qt::Key_Backspace, 0);
    EXPECT_EQ(text(), "abc");
    EXPECT_FALSE(edit.CanUndo());
    // A run of Backspaces is one step and puts the characters back where they were.
    bind("abcd", 3);
    edit.KeyDown(Qt::Key_Backspace, 0);
    edit.KeyDown(Qt::Key_Backspace, 0);
    EXPECT_EQ(text(), "ad");
    EXPECT_EQ(kinds(), std::vector<int>{UndoBackspace});
    edit.Undo();
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(edit.cpos(), 3);
    // The Delete key belongs to the window's command unless the control is told so.
    edit.KeyDown(Qt::Key_Delete, 0);
    EXPECT_EQ(text(), "abcd");
    // Only the first call removes anything ("d"); the caret is then at the end, so the later calls
    // push no second record.
    edit.DeleteAtCaret();
    edit.DeleteAtCaret();
    EXPECT_EQ(text(), "abc");
    edit.DeleteAtCaret(); // at the end: nothing
    EXPECT_EQ(kinds(), std::vector<int>{UndoDelete});
    edit.Undo();
    EXPECT_EQ(text(), "abcd");
}

TEST_F(TextEditingTest, OnlyEditingKeysReplaceASelection) {
    bind("abcd", 0);
    t.SelStart = 1;
    t.SelEnd = 3;
    // KeyDown returns false for keys it leaves to the window, and the selection survives them.
    EXPECT_FALSE(edit.KeyDown(Qt::Key_F5, 0));
    EXPECT_EQ(text(), "abcd");
    EXPECT_FALSE(edit.KeyDown(Qt::Key_C, Ctrl)); // the window's copy
    // While CtrlHeld is set, a key press inserts nothing, so the selection is not replaced by "c".
    edit.CtrlHeld = true;
    edit.KeyPress('c');
    EXPECT_EQ(text(), "abcd");
    edit.CtrlHeld = false;
    // Replacing the selection is its own UndoReplaceTyped step, separate from the typed letter;
    // undoing both restores 1..3 with the caret still at 0.
    edit.TypeText("X");
    EXPECT_EQ(text(), "aXd");
    EXPECT_EQ(kinds(), (std::vector<int>{UndoReplaceTyped, UndoTyped}));
    edit.Undo();
    edit.Undo();
    EXPECT_EQ(text(), "abcd");
    expectSelection(1, 3, 0);
}

TEST_F(TextEditingTest, TheHistoryIsTrimmedBeforeAPushBeyondAHundred) {
    bind("", 0);
    // Letters and spaces alternate, so that no step merges with the one before.
    for (int i = 0; i < 101; ++i)
        edit.KeyPress(i % 2 ? ' ' : 'a');
    EXPECT_EQ(edit.Stack().size(), 101u);
    edit.KeyPress(' ');
    EXPECT_EQ(edit.Stack().size(), 51u);
    while (edit.CanUndo())
        edit.Undo();
    EXPECT_EQ(t.Chars.size(), 51u);
}

TEST_F(TextEditingTest, BindingAnotherTextForgetsTheHistory) {
    ttext other;
    other.SetPlainText("x");
    bind("hello", 5);
    edit.KeyPress('!');
    edit.Bind(&t); // the same text keeps its history
    EXPECT_TRUE(edit.CanUndo());
    edit.Bind(&other);
    EXPECT_FALSE(edit.CanUndo());
    // The other text has no history, so Undo changes nothing. The Editing flag moves from t to the
    // newly bound text.
    edit.Undo();
    EXPECT_EQ(other.PlainText(false), "x");
    EXPECT_TRUE(other.Editing);
    EXPECT_FALSE(t.Editing);
}

TEST_F(TextEditingTest, PlainTextPasteMakesParagraphsAndMapsCharacters) {
    bind("ab", 1);
    // Each CR LF becomes one paragraph character, so eight characters go in at 1..8 and the
    // selection ends at 9. The one character with no mapping is not inserted and comes back as the
    // return value.
    const QString left = edit.SetSelUnicode(
        QString::fromUtf8("x\r\ny\r\n2\xE2\x88\x92\xCF\x80\xE2\x89\xA4\xE2\x98\x83"));
    EXPECT_EQ(left, QString::fromUtf8("\xE2\x98\x83"));
    EXPECT_EQ(t.PlainText(true), "ax\r\ny\r\n2-p\xA3"
                                 "b");
    expectSelection(1, 9, 9);
    for (int i : {7, 8}) {
        // Pasted characters mapped into SymbolFace carry that face, while the one mapped to "-"
        // keeps none.
        ASSERT_TRUE(t.Chars[size_t(i)].CharFont);
        EXPECT_EQ(t.Chars[size_t(i)].CharFont->Name, SymbolFace);
    }
    EXPECT_FALSE(t.Chars[6].CharFont);
    EXPECT_EQ(edit.SelText(), "x\r\ny\r\n2-p\xA3");
    // Undo removes what was pasted even when the pointer moved the caret since.
    edit.PointerDown(0);
    edit.Undo();
    EXPECT_EQ(text(), "ab");
}

TEST_F(TextEditingTest, TypedCharactersTakeTheCurrentAttributes) {
    bind("ab", 2);
    // These settings stay in the global state for the cases that follow.
    state().Text.Color = 0x0000FF;
    state().Text.FontSize = 20;
    edit.TypeText(QString::fromUtf8("\xCF\x80r"));
    ASSERT_EQ(t.Chars.size(), 4u);
    const TcharWithAttr& pi = t.Chars[2];
    EXPECT_EQ(pi.Ch, 0x70);
    EXPECT_EQ(pi.Size, 20);
    ASSERT_TRUE(pi.CharFont);
    EXPECT_EQ(pi.CharFont->Name, SymbolFace);
    EXPECT_EQ(pi.CharFont->Color, 0x0000FF);
    // The Symbol face at the caret does not turn the next letter into a Greek one.
    edit.KeyDown(Qt::Key_Right, 0);
    EXPECT_EQ(state().Text.FontName, "Arial");
    ASSERT_TRUE(t.Chars[3].CharFont);
    EXPECT_EQ(t.Chars[3].CharFont->Name, "Arial");
}

TEST_F(TextEditingTest, AttributeChangesOnTheSelectionUndo) {
    bind("abcd", 0);
    t.SelStart = 1;
    t.SelEnd = 3;
    state().Text.FontStyle = 1;
    // The style reaches only characters 1 and 2; undo removes their CharFont entirely, since they
    // had none before.
    edit.ApplyAttribute(ApplyTextStyle);
    ASSERT_TRUE(t.Chars[1].CharFont);
    EXPECT_EQ(t.Chars[1].CharFont->Style, 1);
    EXPECT_FALSE(t.Chars[0].CharFont);
    edit.Undo();
    EXPECT_FALSE(t.Chars[1].CharFont);
    EXPECT_FALSE(t.Chars[2].CharFont);
    expectSelection(1, 3, 0);
}

TEST_F(TextEditingTest, CopyAndPasteOwnFormatKeepsAttributes) {
    bind("abcd", 0);
    t.Chars[1].CharFont = TextCharFont{0xFF, 2, "Arial"};
    t.SelStart = 1;
    t.SelEnd = 3;
    edit.Copy();
    EXPECT_TRUE(clipboardHasRecord());
    EXPECT_EQ(clipboardText(), "bc");
    edit.SelectAll();
    // SelectAll then Ctrl+End collapses the selection at the end, 4, so the paste appends rather
    // than replaces.
    edit.KeyDown(Qt::Key_End, Ctrl);
    edit.Paste();
    EXPECT_EQ(text(), "abcdbc");
    ASSERT_TRUE(t.Chars[4].CharFont);
    EXPECT_EQ(t.Chars[4].CharFont->Style, 2);
    expectSelection(4, 6, 6);
    // Cut removes the selected pasted run 4..6 and puts it back on the clipboard.
    edit.Cut();
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(clipboardText(), "bc");
}

TEST_F(TextEditingTest, TypedQuotesFollowThePreference) {
    for (const bool convert : {true, false}) {
        state().ConvertQuotes = convert;
        bind("", 0);
        edit.TypeText("\"a\"");
        EXPECT_EQ(text(), "\"a\"");
        // Ch stays '"' either way; only Glyph changes, and it differs between the opening and the
        // closing quote.
        EXPECT_EQ(t.Chars[0].Glyph, convert ? 132 : 34) << convert;
        EXPECT_EQ(t.Chars[2].Glyph, convert ? 148 : 34) << convert;
    }
}

TEST_F(TextEditingTest, GapTogglesOnTheSelectionAndUndoes) {
    bind("abcdef", 0);
    auto gaps = [this] {
        QByteArray g;
        for (const TcharWithAttr& c : t.Chars)
            g.append(c.Gap ? 'x' : '.');
        return g;
    };
    t.SelStart = 1;
    t.SelEnd = 3;
    edit.ToggleGap();
    EXPECT_EQ(gaps(), ".xx...");
    EXPECT_TRUE(edit.SelectionIsGap());
    // A selection partly a gap becomes one whole; wholly a gap, it becomes text again.
    t.SelStart = 2;
    t.SelEnd = 4;
    edit.ToggleGap();
    EXPECT_EQ(gaps(), ".xxx..");
    edit.ToggleGap();
    EXPECT_EQ(gaps(), ".x....");
    edit.Undo();
    EXPECT_EQ(gaps(), ".xxx..");
    edit.Undo();
    EXPECT_EQ(gaps(), ".xx...");
    edit.Undo();
    EXPECT_EQ(gaps(), "......");
    // Typed inside a gap a letter joins it; typed at its edge it does not.
    t.Chars[2].Gap = t.Chars[3].Gap = true;
    edit.PointerDown(3);
    edit.KeyPress('y');
    edit.PointerDown(5);
    edit.KeyPress('z');
    EXPECT_EQ(text(), "abcydzef");
    EXPECT_EQ(gaps(), "..xxx...");
}

TEST_F(TextEditingTest, GapsTravelWithCopyAndPaste) {
    bind("abcd", 0);
    t.Chars[1].Gap = t.Chars[2].Gap = true;
    t.SelStart = 0;
    t.SelEnd = 3;
    edit.Copy();
    edit.KeyDown(Qt::Key_End, Ctrl);
    // Copying 0..3 with gaps at 1 and 2 pastes at 4, so the gaps land at 5 and 6.
    edit.Paste();
    EXPECT_EQ(text(), "abcdabc");
    EXPECT_FALSE(t.Chars[4].Gap);
    EXPECT_TRUE(t.Chars[5].Gap);
    EXPECT_TRUE(t.Chars[6].Gap);
}
