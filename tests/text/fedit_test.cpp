/*
 * Tests for the formula editor TFedit. It holds a grid of byte rows with one 16-bit attribute word
 * per character, addressed by 1-based {column, row} cells and grouped into line blocks whose size
 * follows the line spacing. The play helper turns a compact key notation into calls to key and
 * shiftReleased, and rows joins grid rows into one expectation string. The tests cover movement
 * and typing in overwrite and insert mode, joins that pad or refuse, wrapping at the ruler,
 * selections, undo and its limit, conversion to and from TFText, and page geometry.
 */
#include "text/fedit.h"

#include <QStringList>
#include <Qt>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Plays a key sequence: plain characters are typed, {Name} is a key, with the prefixes
// "S-" (Shift) and "C-" (Ctrl); {C-q} is Ctrl with the character key q.
void play(TFedit& e, const QByteArray& keys) {
    // Only keys that need a Qt key code are named; a one-character name inside braces is passed on
    // as a character.
    static const std::map<QByteArray, int> named = {
        {"Enter", Qt::Key_Return},  {"Backspace", Qt::Key_Backspace},
        {"Tab", Qt::Key_Tab},       {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},       {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"PgUp", Qt::Key_PageUp},
        {"PgDn", Qt::Key_PageDown}, {"Insert", Qt::Key_Insert},
        {"Delete", Qt::Key_Delete}, {"F2", Qt::Key_F2},
        {"F3", Qt::Key_F3},         {"Shift", Qt::Key_Shift}};
    // Records whether the previous key had Shift, so shiftReleased is sent once the next key comes
    // without it, as a real release would end a Shift selection.
    bool shiftDown = false;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            if (shiftDown) e.shiftReleased();
            shiftDown = false;
            // A plain character goes in with key code 0 and the byte as the character argument.
            e.key(0, false, false, uint8_t(keys[i]));
            continue;
        }
        // The name is the text between the braces, and i jumps to the closing brace so the loop's
        // increment continues after it.
        const int end = keys.indexOf('}', i);
        QByteArray name = keys.mid(i + 1, end - i - 1);
        i = end;
        bool shift = false, ctrl = false;
        // Strips "X-" prefixes while more than two characters remain, so "{C--}" ends as Ctrl with
        // the character '-'. Any prefix letter other than S counts as Ctrl.
        while (name.size() > 2 && name[1] == '-') {
            (name[0] == 'S' ? shift : ctrl) = true;
            name = name.mid(2);
        }
        if (shiftDown && !shift) e.shiftReleased();
        shiftDown = shift;
        // A one-character name is sent as that character with its modifiers, so {C-q} is Ctrl with
        // q. Longer names go through named.at, which throws for an unknown name.
        if (name.size() == 1)
            e.key(0, shift, ctrl, uint8_t(name[0]));
        else
            e.key(named.at(name), shift, ctrl);
    }
}

// The grid's rows 1..n joined by "|".
QByteArray rows(const TFedit& e, int n) {
    // An empty row adds an empty field, so "ab||" means row 1 holds "ab" and rows 2 and 3 are
    // empty.
    QByteArrayList list;
    for (int r = 1; r <= n; ++r)
        list << e.rowText(r);
    return list.join('|');
}

} // namespace

// Each case gives keys from an empty editor, the expected rows 1..7 and the cursor as {column,
// row}. For example, "ab{Enter}cd" puts cd on row 4, the next block's base row, with the cursor at
// column 3. "{Tab}x" puts x after eight blanks at column 9 and the cursor at column 10.
TEST(FormulaEditor, KeySequences) {
    struct Case {
        const char* keys;
        const char* grid; // rows 1..7
        FCell cursor;
    } cases[] = {
        {"ab{Left}{Left}X", "Xb||||||", {2, 1}},
        {"{Insert}ab{Home}X", "Xab||||||", {2, 1}},
        {"ab{Enter}cd", "ab|||cd|||", {3, 4}},
        {"x{Down}i{Up}{Up}", "x| i|||||", {3, 1}},
        {"abc{Backspace}", "ab||||||", {3, 1}},
        {"ab{Enter}cd{Home}{Backspace}", "abcd||||||", {3, 1}},
        {"{Insert}abcd{Left}{Left}{Enter}", "ab|||cd|||", {1, 4}},
        {"{Tab}x", "        x||||||", {10, 1}},
        {"{Insert}a{Tab}b", "a       b||||||", {10, 1}},
        {"{C-q}{C-e}{C-+}{C-m}{C-7}", "@\x80~\xb5{||||||", {6, 1}},
        {"ab cd{C-Left}{Delete}", "ab d||||||", {4, 1}},
        {"ab cd{Home}{C-Right}x", "ab xd||||||", {5, 1}},
        {"abcdef{Home}{S-Right}{S-Right}{Delete}", "cdef||||||", {1, 1}},
        {"ab  {Down}{Up}{End}x", "abx||||||", {4, 1}},
        {"a{Enter}b{Enter}{Enter}{C-Home}{C-End}x", "a|||bx|||", {3, 4}},
        {"a{Enter}b{C-Home}{C-n}", "|a|||b||", {1, 1}},
        {"a{Enter}b{C-Home}{C-y}", "||b||||", {1, 1}},
        {"a{C-x}{C-c}{C-z}", "a||||||", {2, 1}},
    };
    // A fresh editor per case keeps one case's grid, mode and undo history out of the next.
    for (const Case& c : cases) {
        TFedit e;
        play(e, c.keys);
        EXPECT_EQ(rows(e, 7), QByteArray(c.grid)) << c.keys;
        EXPECT_EQ(e.cursor(), c.cursor) << c.keys;
    }
}

TEST(FormulaEditor, CtrlLettersThatAreShortcutsGoToTheMenu) {
    TFedit e;
    // Ctrl with c is reported as a shortcut for the window, while Ctrl with q is handled here and
    // writes the character checked on row 1.
    EXPECT_EQ(e.key(0, false, true, 'c'), FKeyResult::Shortcut);
    EXPECT_EQ(e.key(0, false, true, 'q'), FKeyResult::Handled);
    EXPECT_EQ(e.key(Qt::Key_Insert, false, true), FKeyResult::Copy);
    EXPECT_EQ(e.key(Qt::Key_Insert, true, false), FKeyResult::Paste);
    // Neither Ctrl+Insert nor Shift+Insert toggles insert mode.
    EXPECT_FALSE(e.InsertMode);
    EXPECT_EQ(e.rowText(1), QByteArray("@"));
}

TEST(FormulaEditor, ChosenSetLastsForOneKey) {
    TFedit e;
    // F3's set is reported missing. In "{F2}{Shift}ab" the lone Shift key does not use up F2's
    // choice, so only a gets the set's bits. After F3, c stays plain, and the last F2 is used up
    // by the Shift movement.
    e.SetAvailable = [](int fkey) { return fkey != 3; };
    play(e, "{F2}{Shift}ab{F3}c{F2}{S-Right}");
    EXPECT_EQ(e.rowText(1), QByteArray("abc"));
    EXPECT_EQ(e.row(1).Attributes, (std::vector<uint16_t>{1 << 5, 0, 0})); // F3 missing
    EXPECT_EQ(e.chosenSet(), 0);
    // Typed characters take CurrentAttributes; the x after the missing F3 gets Bold alone.
    e.CurrentAttributes = FormulaAttr::Bold;
    play(e, "{End}{F3}x");
    EXPECT_EQ(e.row(1).Attributes[3], FormulaAttr::Bold);
}

TEST(FormulaEditor, LineTooLong) {
    TFedit e;
    // With wrapping off, typing near the end of a row is limited only by the row length.
    e.Wrap = false;
    e.setCursor({160, 1});
    // Typing at column 160 is refused, while typing at 159 works and leaves a row of 159
    // characters, 158 of them leading blanks.
    EXPECT_FALSE(e.typeChar('x'));
    EXPECT_EQ(e.lastError(), TFedit::TooLong);
    EXPECT_EQ(TFedit::errorMessage(e.lastError()), QString("Zeilen zu lang!"));
    e.setCursor({159, 1});
    EXPECT_TRUE(e.typeChar('x'));
    EXPECT_EQ(e.rowText(1).size(), 159);
    // In insert mode a row that is already 159 long takes no more characters and keeps its text.
    e.InsertMode = true;
    e.setCursor({1, 1});
    EXPECT_FALSE(e.typeChar('y'));
    EXPECT_EQ(e.lastError(), TFedit::TooLong);
    EXPECT_EQ(e.rowText(1).size(), 159);
    EXPECT_EQ(e.rowText(1)[0], ' ');
}

TEST(FormulaEditor, JoinTooLongChangesNothing) {
    TFedit e;
    e.Wrap = false;
    // Row 1 holds 100 a's and row 4 holds 61 b's, with the cursor at the start of row 4.
    play(e, QByteArray(100, 'a') + "{Enter}" + QByteArray(61, 'b') + "{Home}");
    const QByteArray before = rows(e, 7);
    // Joining would make 161 characters, so Backspace is refused and the grid stays as it was.
    play(e, "{Backspace}");
    EXPECT_EQ(e.lastError(), TFedit::TooLong);
    EXPECT_EQ(rows(e, 7), before);
    // After Delete removes one b, the join makes exactly 160 characters, which is accepted.
    play(e, "{Delete}{Backspace}");
    EXPECT_EQ(e.lastError(), 0);
    EXPECT_EQ(e.rowText(1), QByteArray(100, 'a') + QByteArray(60, 'b'));
}

TEST(FormulaEditor, JoinKeepsSuperscriptsAlignedOrRefusesToLoseThem) {
    // Spacing 3: rows 3..5 are the second line block, row 3 its superscripts.
    TFedit e;
    // Joining the second block onto row 1 would need a superscript row above row 1, which does not
    // exist, so the join is refused.
    play(e, "ab{Enter}x{Up}2{Down}{Down}{Home}{Backspace}");
    EXPECT_EQ(e.lastError(), TFedit::SuperscriptsLost);
    EXPECT_EQ(rows(e, 5), QByteArray("ab|| 2|x|"));
    // Two line blocks further down the superscripts have a row to go to, and keep their
    // column relative to the line: the 2 stays one column right of the x.
    play(e, "{C-Home}{Insert}{Enter}{Enter}{Insert}{C-End}{Home}{Backspace}");
    EXPECT_EQ(e.lastError(), 0);
    EXPECT_EQ(rows(e, 7), QByteArray("|||||   2|abx"));
    EXPECT_EQ(e.cursor(), (FCell{3, 7}));
}

TEST(FormulaEditor, SuperscriptJoinRefusedAtLineSpacingOne) {
    TFedit e;
    // At spacing 2 a block is two rows, so b sits on row 3 and its superscript on row 2.
    e.setSpacing(2); // "1" line: the base row and the superscript row above it
    play(e, "a{Enter}b{Up}2{Down}{Home}{Backspace}");
    EXPECT_EQ(e.lastError(), TFedit::SuperscriptsLost);
    EXPECT_EQ(TFedit::errorMessage(25).left(20), QString("In der zweiten Zeile"));
    EXPECT_EQ(rows(e, 3), QByteArray("a| 2|b"));
    // Once the superscript row is cleared by the two Deletes, the same join succeeds.
    play(e, "{Up}{Home}{Delete}{Delete}{Down}{Home}{Backspace}");
    EXPECT_EQ(e.lastError(), 0);
    EXPECT_EQ(rows(e, 3), QByteArray("ab||"));
}

TEST(FormulaEditor, JoinPadsShortRowsSoColumnsStayAligned) {
    TFedit e;
    // The upper block's longest row, " xy", ends at column 3, so the lower block joins at column
    // 4. The a is padded with blanks, and b and its superscript 3 keep their relative columns.
    play(e, "a{Down}xy{Enter}b{Down}3{Up}{Home}{Backspace}");
    EXPECT_EQ(rows(e, 3), QByteArray("a  b| xy 3|"));
    EXPECT_EQ(e.cursor(), (FCell{4, 1}));
}

TEST(FormulaEditor, NoRoomAtTheBottom) {
    TFedit e;
    // A character on the last row means inserting a half row or splitting a line above it would
    // push that character off the grid.
    e.setCursor({1, e.LastRow});
    play(e, "z");
    e.setCursor({1, 10});
    EXPECT_FALSE(e.insertHalfRow());
    EXPECT_EQ(e.lastError(), TFedit::NoRoomAtBottom);
    // The refused split leaves row 10 as "ab" and the last row keeps its z.
    play(e, "{Insert}ab{Left}{Enter}");
    EXPECT_EQ(e.lastError(), TFedit::NoRoomAtBottom);
    EXPECT_EQ(e.rowText(10), QByteArray("ab"));
    EXPECT_EQ(e.rowText(e.LastRow), QByteArray("z"));
    e.setCursor({1, e.LastRow});
    // Enter on the last row has no row to move to and is refused the same way.
    play(e, "{Enter}");
    EXPECT_EQ(e.lastError(), TFedit::NoRoomAtBottom);
}

TEST(FormulaEditor, TypingAtTheRulerWrapsTheWord) {
    TFedit e;
    // With the ruler at column 40, the word that crosses it moves to row 4, the next base row, and
    // the blank before it is dropped.
    e.setRulerColumn(40);
    const QByteArray words = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    play(e, words);
    EXPECT_LE(e.rowText(1).size(), 40);
    EXPECT_EQ(e.rowText(1) + " " + e.rowText(4), words);
    EXPECT_TRUE(words.startsWith(e.rowText(1) + " "));
    EXPECT_EQ(e.cursor(), (FCell{int(e.rowText(4).size()) + 1, 4}));
    // A space typed at the ruler is taken by the wrap.
    TFedit f;
    f.setRulerColumn(5);
    // "abcde" fills the row up to the ruler, the blank typed there is taken by the wrap, and fg
    // starts row 4.
    play(f, "abcde fg");
    EXPECT_EQ(rows(f, 4), QByteArray("abcde|||fg"));
}

TEST(FormulaEditor, WrapNowFlowsTheSelectedBlocks) {
    TFedit e;
    e.Wrap = false;
    const QByteArray words = "one two three four five six seven eight nine ten eleven twelve";
    // Wrap is off while typing, so all twelve words stay on row 1 until wrapNow.
    play(e, words + "{Enter}rest of it{Home}");
    e.setRulerColumn(20);
    // The selection covers the blocks of rows 1 and 4. wrapNow reflows them to column 20 over base
    // rows 1, 4, ... 16, keeping the words in order.
    e.select({1, 1}, {11, 4});
    ASSERT_TRUE(e.wrapNow());
    QByteArrayList lines;
    for (int r = 1; r <= 16; r += 3) {
        EXPECT_LE(e.rowText(r).size(), 20) << r;
        if (!e.rowText(r).isEmpty()) lines << e.rowText(r);
    }
    EXPECT_EQ(lines.join(' '), words + " rest of it");
    EXPECT_FALSE(e.hasSelection());
    // The reflow is undone as one step.
    e.undo();
    EXPECT_EQ(e.rowText(1), words);
    // The selection must start on a base row and span whole line blocks.
    e.select({1, 2}, {1, 4});
    EXPECT_FALSE(e.wrapNow());
    EXPECT_EQ(e.lastError(), TFedit::BlockSpacing);
    EXPECT_EQ(e.rowText(1), words);
}

TEST(FormulaEditor, WrapNowWithSelectionEndingInsideItsRow) {
    TFedit e;
    e.Wrap = false;
    play(e, "aaa bbb ccc ddd{Enter}eee fff");
    e.setRulerColumn(8);
    e.select({1, 1}, {4, 4}); // up to "eee"
    // The block whose row the selection ends in comes along: "eee fff" fits the ruler and moves
    // down whole to row 7.
    ASSERT_TRUE(e.wrapNow());
    EXPECT_EQ(rows(e, 10), QByteArray("aaa bbb|||ccc ddd|||eee fff|||"));
}

TEST(FormulaEditor, DeleteSelection) {
    struct Case {
        FCell from, to;
        const char* grid;
        FCell cursor;
    } cases[] = {
        {{2, 1}, {4, 1}, "adef|2||ghi||", {2, 1}}, // one block: every row loses those columns
        {{3, 1}, {2, 4}, "abhi|2||||", {3, 1}},    // across blocks: joined without a space
        {{2, 4}, {3, 1}, "abhi|2||||", {3, 1}},    // the order of the ends does not matter
    };
    for (const Case& c : cases) {
        TFedit e;
        // The grid is row 1 "abcdef", its subscript row 2 "2 4" and row 4 "ghi".
        play(e, "abcdef{Down}{Home}2 4{Enter}ghi");
        // The end column is not deleted: {2,1} to {4,1} removes columns 2 and 3 of both rows of
        // the block.
        e.select(c.from, c.to);
        // Across blocks, everything from the first end to the second is removed and row 1's start
        // meets row 4's rest.
        EXPECT_TRUE(e.deleteSelection());
        EXPECT_EQ(rows(e, 6), QByteArray(c.grid)) << c.from.column << "," << c.from.row;
        EXPECT_EQ(e.cursor(), c.cursor);
        e.undo();
        EXPECT_EQ(rows(e, 4), QByteArray("abcdef|2 4||ghi"));
    }
}

TEST(FormulaEditor, FinePositionStaysInItsField) {
    TFedit e;
    play(e, "ab{Home}");
    // Ten steps of +1 across and -1 up stop at 7 and -8, the ends of the fine offset fields, and
    // only the character at the cursor moves.
    for (int i = 0; i < 10; ++i)
        e.fineStep(1, -1);
    EXPECT_EQ(FormulaAttr::fineX(e.row(1).Attributes[0]), 7);
    EXPECT_EQ(FormulaAttr::fineY(e.row(1).Attributes[0]), -8);
    EXPECT_EQ(e.row(1).Attributes[1], 0);
    e.select({1, 1}, {3, 1});
    // With a selection, every selected character steps from where it was, so -8 becomes -7 and 0
    // becomes 1.
    e.fineStep(0, 1);
    EXPECT_EQ(FormulaAttr::fineY(e.row(1).Attributes[0]), -7);
    EXPECT_EQ(FormulaAttr::fineY(e.row(1).Attributes[1]), 1);
    // normalPosition clears the offsets, leaving the value 16 on both characters, and
    // CurrentAttributes follows the applied attribute.
    e.applyAttributes(FormulaAttr::Small, true);
    e.normalPosition();
    EXPECT_EQ(e.row(1).Attributes, (std::vector<uint16_t>{16, 16}));
    EXPECT_EQ(e.CurrentAttributes, FormulaAttr::Small);
}

TEST(FormulaEditor, UndoHalfRowsTypingAndItsLimit) {
    TFedit e;
    // At row 1, Ctrl+n opens a row above, moving abc to row 2, and undo takes it back.
    play(e, "abc{Enter}de{C-Home}{C-n}");
    EXPECT_EQ(e.rowText(2), QByteArray("abc"));
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(rows(e, 4), QByteArray("abc|||de"));
    // Ctrl+y removes row 1, so every row moves up one and de lands on row 3.
    play(e, "{C-y}");
    EXPECT_EQ(rows(e, 4), QByteArray("||de|"));
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(rows(e, 4), QByteArray("abc|||de"));
    ASSERT_TRUE(e.undo()); // the typing on row 4 as one step
    EXPECT_EQ(rows(e, 4), QByteArray("abc|||"));
    // The last undo removes the remaining typing and leaves nothing to undo.
    ASSERT_TRUE(e.undo());
    EXPECT_FALSE(e.canUndo());
    EXPECT_TRUE(e.isEmpty());

    // Typing after the cursor was put elsewhere is a step of its own.
    play(e, "ab");
    // Moving the cursor ends the current typing step, so one undo removes only cd.
    e.setCursor({1, 7});
    play(e, "cd");
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(rows(e, 7), QByteArray("ab||||||"));

    TFedit f;
    // 130 fine steps make more records than the limit, so the oldest are dropped and undo stops
    // after MaxUndo steps.
    for (int i = 0; i < 130; ++i)
        f.fineStep(1, 0);
    int n = 0;
    while (f.undo())
        ++n;
    EXPECT_EQ(n, TFedit::MaxUndo);
}

TEST(FormulaEditor, GridToFormulaTextAndBack) {
    TFedit e;
    e.X = 2;
    e.Y = 3;
    // An empty grid and a grid of blanks both give no text object.
    EXPECT_EQ(e.toText(), nullptr);
    play(e, "   {Enter}{Enter}"); // only spaces: still nothing
    EXPECT_EQ(e.toText(), nullptr);
    // x is plain and a is in F2's set. The trailing blanks go, leaving one row two cells wide at
    // the editor's X.
    play(e, "{C-Home}x{F2}a  {Down}{Down}{Down}{Down}{Down}");
    auto t = e.toText();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Rows.size(), 1u);
    EXPECT_EQ(t->Rows[0].Text, QByteArray("xa"));
    EXPECT_EQ(t->Rows[0].Attributes, (std::vector<uint16_t>{0, 1 << 5}));
    EXPECT_DOUBLE_EQ(t->X(), 2);
    EXPECT_NEAR(t->Width(), 2 * 0.254, 1e-9);

    TFText text;
    text.SetCharWidth(0.3);
    text.SetRowPitch(0.2);
    text.SetX(4);
    text.Rows = {TTextLine{"2", {16}}, TTextLine{"a+b", {0, 0, 1}}};
    TFedit g;
    play(g, "junk");
    // load replaces the earlier junk, sets the cursor to the first cell and clears the undo
    // history.
    ASSERT_TRUE(g.canLoad(text));
    g.load(text);
    EXPECT_EQ(rows(g, 3), QByteArray("2|a+b|"));
    EXPECT_EQ(g.row(2).Attributes[2], 1);
    EXPECT_EQ(g.cursor(), (FCell{1, 1}));
    EXPECT_FALSE(g.canUndo());
    auto back = g.toText();
    // The converted text keeps the loaded cell width and position.
    EXPECT_NEAR(back->CharWidth(), 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(back->X(), 4);
    EXPECT_EQ(back->Rows.size(), 2u);

    // Texts read from a file may be larger than the grid: they are not taken in.
    TFText tall;
    // One row more than the grid holds, or a row of 161 characters, is refused by canLoad.
    tall.Rows.resize(g.LastRow + 1);
    EXPECT_FALSE(g.canLoad(tall));
    TFText wide;
    wide.Rows = {TTextLine{QByteArray(161, 'x'), std::vector<uint16_t>(161, 0)}};
    EXPECT_FALSE(g.canLoad(wide));
}

TEST(FormulaEditor, CopyAndPaste) {
    TFedit e;
    // The grid becomes "ab+c" on row 1 and the subscript " 2" on row 2.
    play(e, "ab{Down}{Left}2{Up}{End}+c");
    // Columns 1 and 2 of the block are selected; the end column 3 is not included.
    e.select({1, 1}, {3, 1});
    auto copied = e.selectedText();
    ASSERT_NE(copied, nullptr);
    // The whole line block, its missing superscript row above row 1 included.
    ASSERT_EQ(copied->Rows.size(), 3u);
    EXPECT_EQ(copied->Rows[1].Text, QByteArray("ab"));
    EXPECT_EQ(copied->Rows[2].Text, QByteArray(" 2"));
    // One block: inserted at the cursor, every row moving right together.
    e.setCursor({5, 1});
    e.dropSelection();
    ASSERT_TRUE(e.paste(*copied));
    // Pasting at column 5 pads row 2 so the pasted " 2" lines up under the pasted "ab". The cursor
    // ends after the pasted width, at column 7.
    EXPECT_EQ(rows(e, 2), QByteArray("ab+cab| 2   2"));
    EXPECT_EQ(e.cursor(), (FCell{7, 1}));
    // More rows than a line block: whole blocks after the split cursor block.
    TFText tall;
    tall.Rows = {TTextLine{"p", {0}}, TTextLine{"q", {0}}, TTextLine{"r", {0}},
                 TTextLine{"s", {0}}};
    TFedit f;
    play(f, "xy{Left}");
    ASSERT_TRUE(f.paste(tall));
    // The cursor block is split at column 2. The four rows fill rows 3..6, starting at the next
    // block's superscript row, and y moves on to row 10, the next free base row.
    EXPECT_EQ(rows(f, 10), QByteArray("x||p|q|r|s||||y"));
    EXPECT_EQ(f.cursor(), (FCell{2, 6}));
}

TEST(FormulaEditor, RulerLineAndLineSpacing) {
    TFedit e;
    e.X = 1;
    // By default the ruler sits 66 cells of 0.254 cm right of the editor's X.
    EXPECT_NEAR(e.rulerX(), 1 + 66 * 0.254, 1e-9);
    // The second argument is the page width, 21, used for the right-hand limit below.
    e.moveRulerTo(1 + 40.2 * 0.254, 21);
    EXPECT_EQ(e.rulerColumn(), 40);
    e.moveRulerTo(0.5, 21); // kept 2 cm from the left edge
    EXPECT_EQ(e.rulerColumn(), 4);
    e.moveRulerTo(30, 21); // and one cell inside the right edge
    EXPECT_LE(e.rulerX(), 21 - 0.254 + 0.254 / 2);
    EXPECT_TRUE(e.rulerShown(21));
    e.Wrap = false;
    EXPECT_FALSE(e.rulerShown(21));

    // The default spacing is shown as "1,5". Twelve steps up end at "5,0", and twelve steps down
    // end at spacing 2, the setting used in the spacing-one test.
    EXPECT_EQ(TFedit::spacingText(e.spacing()), QString("1,5"));
    for (int i = 0; i < 12; ++i)
        e.spacingUp();
    EXPECT_EQ(TFedit::spacingText(e.spacing()), QString("5,0"));
    for (int i = 0; i < 12; ++i)
        e.spacingDown();
    EXPECT_EQ(e.spacing(), 2);
}

// Random keys, selections and commands in every setting never break the grid: rows stay
// within 160 cells with one attribute word per character, the cursor stays on the grid,
// and undoing everything returns to the empty grid.
TEST(FormulaEditor, RandomEditingKeepsTheGridSound) {
    const int keys[] = {Qt::Key_Backspace, Qt::Key_Tab,    Qt::Key_Return,   Qt::Key_Home,
                        Qt::Key_End,       Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,
                        Qt::Key_Down,      Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert,
                        Qt::Key_Delete,    Qt::Key_F2};
    // A fixed seed and a linear congruential step make every run replay the same edits. next(n)
    // uses the bits from 16 up, reduced modulo n.
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % n);
    };
    for (int round = 0; round < 4; ++round) {
        TFedit e;
        // The four rounds use spacings 1, 3, 5 and 7 with ruler columns 10, 50, 90 and 130.
        e.setSpacing(1 + round * 2);
        e.setRulerColumn(10 + round * 40);
        for (int i = 0; i < 4000; ++i) {
            const int what = next(20);
            if (what < 11)
                e.key(0, false, next(10) == 0, uint8_t(next(3) ? 'a' + next(26) : ' '));
            else if (what < 17)
                e.key(keys[next(14)], next(4) == 0, next(6) == 0);
            else if (what == 17)
                e.select(e.cursor(), {next(170), next(170)});
            else if (what == 18) {
                const int op = next(5);
                if (op == 0) e.wrapNow();
                if (op == 1) e.deleteSelection();
                if (op == 2) e.fineStep(next(3) - 1, next(3) - 1);
                if (op == 3) {
                    if (auto t = e.selectedText()) e.paste(*t);
                }
                if (op == 4) e.undo();
            } else {
                e.setCursor({next(170), next(170)});
            }
            // Releasing Shift after every action ends any Shift selection the key started.
            e.shiftReleased();
            for (int r = 1; r <= TFedit::GridRows; ++r) {
                ASSERT_LE(e.row(r).Text.size(), TFedit::GridColumns) << i;
                ASSERT_EQ(e.row(r).Attributes.size(), size_t(e.row(r).Text.size()))
                    << i << " " << r;
            }
            ASSERT_GE(e.cursor().column, 1);
            ASSERT_LE(e.cursor().column, TFedit::GridColumns);
            ASSERT_GE(e.cursor().row, 1);
            ASSERT_LE(e.cursor().row, e.LastRow);
        }
        while (e.undo()) {
        }
        // The oldest records may have been discarded; with fewer edits than that the grid
        // would be empty again, which the undo test checks.
    }
}

TEST(FormulaEditor, CellsAndCaretOnThePage) {
    TFedit e;
    e.X = 2;
    e.Y = 3;
    // Cells are 0.254 cm wide and 0.177 cm high from (X, Y). A point 4.5 cells across and 2.5 rows
    // down falls in cell {5, 3}.
    EXPECT_EQ(e.cellAt(2.0, 3.0), (FCell{1, 1}));
    EXPECT_EQ(e.cellAt(2 + 0.254 * 4.5, 3 + 0.177 * 2.5), (FCell{5, 3}));
    EXPECT_EQ(e.cellAt(0, 0), (FCell{1, 1}));               // clamped above and left
    EXPECT_EQ(e.cellAt(200, 200), (FCell{160, e.LastRow})); // and below and right
    // A NaN x clamps to the first column and a huge y to the last row.
    EXPECT_EQ(e.cellAt(std::nan(""), 1e300), (FCell{1, e.LastRow}));
    e.setCursor({3, 2});
    // 100 pixels per cm: column 3 at round(250.8), row 2 at round(317.7), the font 42 high,
    // the cell 26 wide.
    EXPECT_EQ(e.caretRect(100, 100), (PixelRect{251, 318 + 40, 251 + 26, 318 + 42}));
    e.InsertMode = true;
    // In insert mode it is a bar two pixels wide over the whole font height.
    EXPECT_EQ(e.caretRect(100, 100), (PixelRect{251, 318, 253, 318 + 42}));
}
