/*
 * Edits a fixed grid of text rows with a cursor, where each character carries a 16-bit attribute
 * word and rows are grouped into blocks of Spacing_ rows around a base row. key() takes one key at
 * a time and dispatches it to cursor moves, typing, block splits and joins, or half-row edits. It
 * reports back what it leaves to the caller: copy, paste, a shortcut, or an ignored key. The
 * selection operations work on the same grid: reflow to the ruler, deletion, attribute changes,
 * copy and paste. Edits keep copies of the whole grid in a bounded undo list, and consecutive
 * typing shares one copy while TypingOpen_ stays set. Failing steps record a code in LastError_
 * through fail(), the larger operations put back the grid they started from, and errorMessage()
 * turns the code into text; load() and toText() carry the grid to and from a TFText together with
 * its origin and pitch.
 */
#include "text/fedit.h"

#include <Qt>

#include <algorithm>
#include <cmath>

namespace papyrin {

namespace {

// Shared empty row that row() returns for any row number off the grid, so reads above row 1 or
// past the last row see blank text without bounds checks at the callers.
const TTextLine EmptyLine;

// When lo exceeds hi the result is lo, since max is applied last.
int clampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

int len(const TTextLine& line) {
    return static_cast<int>(line.Text.size());
}

// Changes a signed 4-bit field of an attribute word by delta, staying within -8..7: a
// step past the end would otherwise jump to the far other side.
uint16_t stepNibble(uint16_t word, int shift, int delta) {
    // A field holding 7 with delta +1 sums to 8 and is clamped back to 7; a result of -1 is stored
    // as the bit pattern 15 by masking with 15.
    const int value = std::clamp(FormulaAttr::signedNibble((word >> shift) & 15) + delta, -8, 7);
    return static_cast<uint16_t>((word & ~(15 << shift)) | ((value & 15) << shift));
}

} // namespace

// Maps a LastError_ code to the message shown to the user; a code without its own case gets the
// generic message.
QString TFedit::errorMessage(int code) {
    switch (code) {
    case TooLong:
        return QStringLiteral("Zeilen zu lang!");
    case NoRoomAtBottom:
        return QStringLiteral("Text paßt am unteren Rand nicht mehr auf das Blatt!");
    case SuperscriptsLost:
        return QStringLiteral("In der zweiten Zeile gehen die Hochstellungen verloren! Deshalb "
                              "kann sie nicht mit der ersten zusammengefügt werden.");
    case BlockSpacing:
        return QStringLiteral(
            "Eingestellter Zeilenabstand stimmt nicht mit Zeilenabstand des Blocks überein. "
            "Brechen Sie in kleineren Schritten um, oder stellen Sie den Zeilenabstand neu ein.");
    case TextSpacing:
        return QStringLiteral("Der Zeilenabstand in diesem Text stimmtnicht überall mit dem "
                              "eingestellten Zeilenabstand überein. Evtl. Zeilenabstand neu "
                              "einstellen.");
    default:
        return QStringLiteral("Fehler beim Bearbeiten des Textes");
    }
}

TFedit::TFedit() = default;

// Rows are numbered from 1; row 0, negative rows and rows past GridRows read as the shared empty
// line, which callers rely on when a block reaches above the first row.
const TTextLine& TFedit::row(int r) const {
    return r >= 1 && r <= GridRows ? Grid_[r - 1] : EmptyLine;
}

// Spaces do not count as content, so a grid holding only spaces is empty and toText() gives null
// for it.
bool TFedit::isEmpty() const {
    for (int r = 1; r <= GridRows; ++r)
        if (!rowEmpty(r)) return false;
    return true;
}

// Resets content, cursor, selection, chosen set, undo list and error, but keeps the geometry,
// Spacing_, Ruler and insert mode.
void TFedit::clear() {
    Grid_ = Grid{};
    Column_ = Row_ = 1;
    dropSelection();
    ChosenSet_ = 0;
    Undo_.clear();
    TypingOpen_ = false;
    LastError_ = 0;
}

void TFedit::setSpacing(int rows) {
    Spacing_ = clampInt(rows, 1, 10);
}

void TFedit::setRulerColumn(int column) {
    // Ruler stores one past the requested column; with the clamp it runs from 2 to GridColumns.
    Ruler = clampInt(column, 1, GridColumns - 1) + 1;
}

void TFedit::setCursor(FCell c) {
    Column_ = clampInt(c.column, 1, GridColumns);
    Row_ = clampInt(c.row, 1, LastRow);
    TypingOpen_ = false; // typing elsewhere is a new undo step
}

// Turns a page x into a ruler column: x is held between 2 and the page width less one character,
// then rounded to the nearest column from the origin X, so X 10, CharWidth 6 and x 40 give column
// 5.
void TFedit::moveRulerTo(double x, double pageWidth) {
    const double right = pageWidth - CharWidth;
    x = std::max(std::min(x, right), 2.0);
    int column = static_cast<int>(std::lround((x - X) / CharWidth));
    // The nearest column may lie up to half a cell beyond the right limit.
    if (X + column * CharWidth > right + 1e-9 && column > 1) --column;
    setRulerColumn(column);
}

QString TFedit::spacingText(int rows) {
    // Spacing_ counts grid rows and is shown halved with a comma decimal: 3 rows read "1,5", 4
    // rows "2,0".
    return QString::number(rows / 2.0, 'f', 1).replace('.', ',');
}

FCell TFedit::cellAt(double x, double y) const {
    auto index = [](double p, double origin, double pitch, int upper) {
        // Truncation picks the cell the point lies in, counted from 1: X 10, CharWidth 6 and x 21
        // give trunc(11/6)+1 = 2. Points before the origin clamp to 1, and a NaN or infinite
        // quotient, as from a zero pitch, gives 1.
        const double v = std::trunc((p - origin) / pitch) + 1;
        return std::isfinite(v) ? static_cast<int>(std::clamp(v, 1.0, double(upper))) : 1;
    };
    return {index(x, X, CharWidth, GridColumns), index(y, Y, RowPitch, LastRow)};
}

PixelRect TFedit::caretRect(double scaleX, double scaleY) const {
    const int32_t x = static_cast<int32_t>(std::lround((X + (Column_ - 1) * CharWidth) * scaleX));
    const int32_t y = static_cast<int32_t>(std::lround((Y + (Row_ - 1) * RowPitch) * scaleY));
    const int32_t cell = static_cast<int32_t>(std::trunc(CharWidth * scaleX)) + 1;
    const int32_t font = static_cast<int32_t>(std::lround(RowPitch * 2.4 * scaleY));
    if (InsertMode) return {x, y, x + 2, y + font};
    return {x, y + font - 2, x + cell, y + font};
}

// Returns the ends in reading order whatever direction the selection was made in; the callers rely
// on the first not coming after the second.
std::pair<FCell, FCell> TFedit::selection() const {
    auto before = [](FCell a, FCell b) {
        return a.row < b.row || (a.row == b.row && a.column < b.column);
    };
    return before(SelEnd_, SelStart_) ? std::pair{SelEnd_, SelStart_}
                                      : std::pair{SelStart_, SelEnd_};
}

// Both ends are clamped onto the grid; ends that coincide leave Selected_ false.
void TFedit::select(FCell from, FCell to) {
    auto onGrid = [this](FCell c) {
        return FCell{clampInt(c.column, 1, GridColumns), clampInt(c.row, 1, LastRow)};
    };
    SelStart_ = onGrid(from);
    SelEnd_ = onGrid(to);
    Selected_ = !(SelStart_ == SelEnd_);
}

// Maps a row to the base row of its block: blocks are Spacing_ rows tall and begin rowsAbove()
// rows above their base. With Spacing_ 2 and rowsAbove() 1, rows 2 and 3 map to base 3 and row 4
// to base 5.
int TFedit::baseRowOf(int r) const {
    return 1 + ((r - 1 + rowsAbove()) / Spacing_) * Spacing_;
}

// ---------------------------------------------------------------- helpers

bool TFedit::fail(uint8_t code) {
    // Records the code and returns false, so a failing step can end with return fail(code).
    LastError_ = code;
    return false;
}

void TFedit::pushUndo(int kind) {
    // A Typing step joins the open typing record instead of taking a new copy, so a run of typed
    // characters undoes as one step; other kinds always take a copy.
    if (kind == Typing && TypingOpen_ && !Undo_.empty()) return;
    keepUndo(kind, cursor(), Grid_);
    TypingOpen_ = kind == Typing;
}

void TFedit::keepUndo(int kind, FCell at, Grid before) {
    // Past MaxUndo records, the oldest are dropped. Storing a record closes the typing run, and
    // pushUndo reopens it only for Typing.
    Undo_.push_back(UndoRecord{kind, at, std::move(before)});
    while (Undo_.size() > MaxUndo)
        Undo_.pop_front();
    TypingOpen_ = false;
}

// Restores the grid and cursor of the newest record and drops the selection, which may no longer
// match the text; returns false when there is nothing to undo.
bool TFedit::undo() {
    if (Undo_.empty()) return false;
    Grid_ = std::move(Undo_.back().grid);
    setCursor(Undo_.back().cursor);
    Undo_.pop_back();
    TypingOpen_ = false;
    dropSelection();
    return true;
}

// Drops trailing spaces and sizes the attributes to what remains, filling missing entries with 0.
void TFedit::trim(TTextLine& line) {
    int n = len(line);
    while (n > 0 && line.Text[n - 1] == ' ')
        --n;
    line.Text.truncate(n);
    line.Attributes.resize(n, 0);
}

void TFedit::padTo(TTextLine& line, int length) {
    // The attributes are first brought to the text's length; the line is only ever lengthened,
    // with spaces carrying attribute 0.
    line.Attributes.resize(len(line), 0);
    if (len(line) >= length) return;
    line.Text.append(QByteArray(length - len(line), ' '));
    line.Attributes.resize(length, 0);
}

void TFedit::removeRange(TTextLine& line, int from, int count) {
    line.Attributes.resize(len(line), 0);
    // A start at or past the end, or a count of zero or less, changes only the attribute length; a
    // count running past the end is cut back to the end.
    if (from >= len(line) || count <= 0) return;
    count = std::min(count, len(line) - from);
    line.Text.remove(from, count);
    line.Attributes.erase(line.Attributes.begin() + from, line.Attributes.begin() + from + count);
}

bool TFedit::rowEmpty(int r) const {
    for (char c : row(r).Text)
        if (c != ' ') return false;
    return true;
}

// ---------------------------------------------------------------- line blocks

bool TFedit::makeRoom(int first, int count) {
    // Opens count empty rows at row first by moving the rows below down by count. The last count
    // rows must be empty and lie at or below first, or it fails with NoRoomAtBottom before
    // anything moves. With LastRow 10, first 4 and count 2, rows 9 and 10 must be blank, rows 4 to
    // 8 move to 6 to 10, and rows 4 and 5 are emptied.
    if (count <= 0) return true;
    if (first < 1 || first > LastRow) return fail(NoRoomAtBottom);
    for (int r = LastRow - count + 1; r <= LastRow; ++r)
        if (r < first || !rowEmpty(r)) return fail(NoRoomAtBottom);
    for (int r = LastRow; r >= first + count; --r)
        at(r) = std::move(at(r - count));
    for (int r = first; r < first + count; ++r)
        at(r) = TTextLine{};
    return true;
}

void TFedit::removeRows(int first, int count) {
    first = std::max(first, 1);
    if (count <= 0 || first > LastRow) return;
    // Each row from first on takes the row count below it, and the bottom count rows become empty,
    // so the grid keeps its size.
    for (int r = first; r <= LastRow; ++r)
        at(r) = r + count <= LastRow ? std::move(at(r + count)) : TTextLine{};
}

bool TFedit::splitBlock(int base, int column) {
    // Splits each row of the block at column into a new block opened directly below: the
    // characters from column on move Spacing_ rows down, keeping their place within the block.
    // With column 5, a row "abcdefg" keeps "abcd" and the new row gets "efg", leading spaces
    // included. When makeRoom finds no room, nothing changes.
    const int top = std::max(blockTop(base), 1), bottom = std::min(blockBottom(base), LastRow);
    if (!makeRoom(blockTop(base + Spacing_), Spacing_)) return false;
    for (int r = top; r <= bottom; ++r) {
        TTextLine& upper = at(r);
        upper.Attributes.resize(len(upper), 0);
        TTextLine& lower = at(r + Spacing_);
        if (len(upper) >= column) {
            lower.Text = upper.Text.mid(column - 1);
            lower.Attributes.assign(upper.Attributes.begin() + column - 1, upper.Attributes.end());
            removeRange(upper, column - 1, len(upper));
        }
        trim(upper);
        trim(lower);
    }
    return true;
}

bool TFedit::joinBlocks(int upperBase, bool withSpace, int* joinColumn) {
    // Appends each row of the block below onto the same row of upperBase's block, all starting at
    // one column joinAt, the longest trimmed upper row, so the rows stay aligned; the lower
    // block's rows are then removed. With upper rows of lengths 5 and 3 and withSpace, joinAt is 6
    // and the lower text starts in column 7, the value passed back through joinColumn.
    const int lowerBase = upperBase + Spacing_;
    int joinAt = 0;
    for (int j = -rowsAbove(); j <= halfSpacing(); ++j) {
        const int r = upperBase + j;
        // An upper row above row 1 cannot take text, so lower text on its counterpart fails the
        // join with SuperscriptsLost.
        if (r < 1) {
            if (!rowEmpty(lowerBase + j)) return fail(SuperscriptsLost);
            continue;
        }
        TTextLine line = row(r);
        trim(line);
        joinAt = std::max(joinAt, len(line));
    }
    // The gap column is added only when the upper block has text; the lower block then loses its
    // shared indent, which changes the grid before the length check below.
    if (withSpace && joinAt > 0) {
        ++joinAt;
        dropCommonIndent(lowerBase);
    }
    for (int j = -rowsAbove(); j <= halfSpacing(); ++j) {
        TTextLine lower = row(lowerBase + j);
        trim(lower);
        // Every lower row must fit behind joinAt within GridColumns; all rows are checked before
        // any is appended.
        if (joinAt + len(lower) > GridColumns) return fail(TooLong);
    }
    for (int j = -rowsAbove(); j <= halfSpacing(); ++j) {
        const int r = upperBase + j;
        // Rows off the grid were checked above; empty lower rows leave the upper row unpadded.
        if (r < 1 || lowerBase + j > LastRow) continue;
        TTextLine lower = row(lowerBase + j);
        trim(lower);
        if (lower.Text.isEmpty()) continue;
        TTextLine& upper = at(r);
        padTo(upper, joinAt);
        upper.Text.append(lower.Text);
        upper.Attributes.insert(upper.Attributes.end(), lower.Attributes.begin(),
                                lower.Attributes.end());
    }
    // Removing the lower block's Spacing_ rows moves all blocks below up by one block.
    removeRows(blockTop(lowerBase), Spacing_);
    if (joinColumn) *joinColumn = joinAt + 1;
    return true;
}

// Flowing words should leave one space between them: the lower block's rows lose the
// leading blanks they all share, so that their columns stay aligned with one another.
void TFedit::dropCommonIndent(int base) {
    int indent = GridColumns;
    for (int r = std::max(blockTop(base), 1); r <= std::min(blockBottom(base), LastRow); ++r) {
        if (rowEmpty(r)) continue;
        const QByteArray& t = row(r).Text;
        int n = 0;
        // The row is not empty, so a non-space character ends this scan inside the text.
        while (t[n] == ' ')
            ++n;
        indent = std::min(indent, n);
    }
    // indent stays GridColumns when every row is empty; then, as with an indent of 0, nothing is
    // removed.
    if (indent == GridColumns || indent == 0) return;
    for (int r = std::max(blockTop(base), 1); r <= std::min(blockBottom(base), LastRow); ++r)
        if (!rowEmpty(r)) removeRange(at(r), 0, indent);
}

// The column a too long base row is broken at: after the last space up to the ruler.
int TFedit::breakColumn(int base) const {
    const QByteArray& text = row(base).Text;
    // Scans back from the column after the ruler, or the row's end, down to column 2. It returns
    // the column after the space it finds, so the word starting there moves down. With
    // rulerColumn() 10 and the last space up to column 11 in column 5, the break is column 6; with
    // no space the row breaks right after the ruler.
    for (int c = std::min(rulerColumn() + 1, len(row(base))); c >= 2; --c)
        if (text[c - 1] == ' ') return c + 1;
    return rulerColumn() + 1;
}

// ---------------------------------------------------------------- typing

bool TFedit::typeChar(uint8_t ch) {
    const int set = ChosenSet_;
    // The set chosen with F2 to F8 replaces bits 5 to 7 of CurrentAttributes: set 2 puts 0x40
    // there.
    const uint16_t attributes = static_cast<uint16_t>((CurrentAttributes & ~0xE0) | (set << 5));
    LastError_ = 0;
    // The undo count and the typing state are kept so that a failed character leaves the undo list
    // as it was: the record pushUndo added, if any, is removed again.
    const size_t records = Undo_.size();
    const bool wasOpen = TypingOpen_;
    pushUndo(Typing);
    if (typeWrapped(ch, attributes)) return true;
    if (Undo_.size() > records) Undo_.pop_back();
    TypingOpen_ = wasOpen;
    return false;
}

bool TFedit::typeWrapped(uint8_t ch, uint16_t attributes) {
    // Wrapping starts only when Wrap is on and the cursor stands past the ruler column; otherwise
    // the character goes in unchanged.
    if (!Wrap || Column_ <= rulerColumn()) return typeRaw(ch, attributes);
    // The grid and cursor are kept so that a split followed by a failing insert is undone
    // completely.
    const Grid before = Grid_;
    const FCell was = cursor();
    bool consumed = false;
    if (wrapWhileTyping(ch, &consumed) && (consumed || typeRaw(ch, attributes))) return true;
    Grid_ = before;
    setCursor(was);
    return false;
}

bool TFedit::wrapWhileTyping(uint8_t ch, bool* consumed) {
    const int base = baseRowOf(Row_);
    int split = Column_;
    // The block is split at the column after the last space left of the cursor, so the word being
    // typed moves down with the cursor. A typed space splits right at the cursor and is used up
    // instead of typed. With Column_ 12 and the last space in column 8, the split is column 9 and
    // the cursor lands in column 4, behind the three moved characters.
    if (ch != ' ') {
        const QByteArray& text = row(Row_).Text;
        for (int c = std::min(Column_ - 1, len(row(Row_))); c >= 1; --c)
            if (text[c - 1] == ' ') {
                split = c + 1;
                break;
            }
    }
    if (!splitBlock(base, split)) return false;
    Row_ += Spacing_;
    Column_ = std::max(Column_ - split + 1, 1);
    *consumed = ch == ' ';
    return true;
}

bool TFedit::typeRaw(uint8_t ch, uint16_t attributes) {
    // The last grid column is never written by typing.
    if (Column_ >= GridColumns) return fail(TooLong);
    TTextLine& line = at(Row_);
    if (InsertMode) {
        // Insert mode moves the rest of the row right, so the row needs room for one more; a
        // cursor past the row's end is reached by padding with spaces first.
        if (len(line) > GridColumns - 2) return fail(TooLong);
        padTo(line, Column_ - 1);
        line.Text.insert(Column_ - 1, char(ch));
        line.Attributes.insert(line.Attributes.begin() + Column_ - 1, attributes);
    } else {
        // Overwrite pads up to and including the cursor's column, so the index below exists.
        padTo(line, Column_);
        line.Text[Column_ - 1] = char(ch);
        line.Attributes[Column_ - 1] = attributes;
    }
    ++Column_;
    return true;
}

// Returns the character that Ctrl with the key types instead of the key's own, or 0 when there is
// none; key() lowers letters before asking.
uint8_t TFedit::ctrlTranslation(uint8_t ch) {
    switch (ch) {
    case '+':
        return '~';
    case '0':
        return '}';
    case '2':
        return 178;
    case '3':
        return 179;
    case '7':
        return '{';
    case '8':
        return '[';
    case '9':
        return ']';
    case '<':
        return '|';
    case 'e':
        return 128;
    case 'm':
        return 181;
    case 'q':
        return '@';
    case 223:
        return '\\';
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- keys

FKeyResult TFedit::key(int qtKey, bool shift, bool ctrl, uint8_t ch) {
    LastError_ = 0;
    // Shift alone returns before the code below, so it neither drops the selection nor resets the
    // chosen set.
    if (qtKey == Qt::Key_Shift) return FKeyResult::Handled;
    if (qtKey >= Qt::Key_F2 && qtKey <= Qt::Key_F8) {
        const int set = qtKey - Qt::Key_F2 + 1;
        // F2 to F8 choose set 1 to 7; with Shift or Ctrl, or when SetAvailable refuses, the choice
        // is cleared. This branch returns before the reset at the end, so the choice lasts until
        // the next key other than Shift or F2 to F8.
        ChosenSet_ = !shift && !ctrl && SetAvailable(set + 1) ? set : 0;
        return FKeyResult::Handled;
    }
    const bool isMove = qtKey == Qt::Key_Home || qtKey == Qt::Key_End || qtKey == Qt::Key_Left ||
                        qtKey == Qt::Key_Right || qtKey == Qt::Key_Up || qtKey == Qt::Key_Down ||
                        qtKey == Qt::Key_PageUp || qtKey == Qt::Key_PageDown;
    // Delete, Insert and Shift moves keep the selection, because they delete it, may copy or paste
    // it, or extend it; every other key drops it.
    const bool keepsSelection =
        qtKey == Qt::Key_Delete || qtKey == Qt::Key_Insert || (shift && isMove);
    if (!keepsSelection) dropSelection();
    // Keys that type nothing close the typing undo run, except Backspace and Tab, whose edits join
    // it.
    if (qtKey != Qt::Key_Backspace && qtKey != Qt::Key_Tab && ch == 0) TypingOpen_ = false;
    FKeyResult result = FKeyResult::Handled;
    if (isMove) {
        // The first Shift move anchors the selection at the cursor; Selecting_ keeps that anchor
        // through later Shift moves, and select() spans from it to the new cursor.
        if (shift && !Selecting_) {
            SelStart_ = SelEnd_ = cursor();
            Selecting_ = true;
        }
        moveKey(qtKey, ctrl);
        if (shift) select(SelStart_, cursor());
    } else if (qtKey == Qt::Key_Backspace) {
        backspace();
    } else if (qtKey == Qt::Key_Tab) {
        tab();
    } else if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        enter();
    } else if (qtKey == Qt::Key_Insert) {
        // Ctrl+Insert and Shift+Insert only report Copy and Paste to the caller; plain Insert
        // toggles between insert and overwrite.
        if (ctrl)
            result = FKeyResult::Copy;
        else if (shift)
            result = FKeyResult::Paste;
        else
            InsertMode = !InsertMode;
    } else if (qtKey == Qt::Key_Delete) {
        if (Selected_)
            deleteSelection();
        else
            deleteAtCursor();
    } else if (ctrl && (ch == 'n' || ch == 'N')) {
        insertHalfRow();
    } else if (ctrl && (ch == 'y' || ch == 'Y')) {
        deleteHalfRow();
    } else if (ch != 0) {
        uint8_t typed = ch;
        // Ctrl letters are looked up in lower case. A translated character is typed, a letter in
        // ShortcutLetters is reported as Shortcut with nothing typed, and any other Ctrl character
        // is typed as it came.
        if (ctrl) {
            const uint8_t lower = (ch >= 'A' && ch <= 'Z') ? uint8_t(ch + 32) : ch;
            if (const uint8_t t = ctrlTranslation(lower))
                typed = t;
            else if (ShortcutLetters.contains(char(lower)))
                typed = 0;
            if (typed == 0) result = FKeyResult::Shortcut;
        }
        if (typed) typeChar(typed);
    } else if (qtKey != Qt::Key_Control) {
        result = FKeyResult::Ignored;
    }
    // Every key that gets here uses up the chosen set, whether or not it typed.
    ChosenSet_ = 0;
    return result;
}

void TFedit::moveKey(int qtKey, bool ctrl) {
    // endOf trims trailing spaces off the row, changing the grid, and gives the column after its
    // last character, at most GridColumns.
    auto endOf = [this](int r) {
        trim(at(r));
        return std::min(len(row(r)) + 1, GridColumns);
    };
    // Walks up to the nearest row with text, stopping at row 1.
    auto lastFilledFrom = [this](int r) {
        while (r > 1 && rowEmpty(r))
            --r;
        return r;
    };
    // Pages step by the most whole blocks within PageRows and by at least one block: PageRows 20
    // with Spacing_ 3 gives 18 rows.
    const int pageStep = Spacing_ * std::max(PageRows / Spacing_, 1);
    switch (qtKey) {
    case Qt::Key_Home:
        setCursor(ctrl ? FCell{1, 1} : FCell{1, Row_});
        break;
    case Qt::Key_End:
        if (ctrl) {
            const int r = lastFilledFrom(LastRow);
            setCursor({endOf(r), r});
        } else {
            setCursor({endOf(Row_), Row_});
        }
        break;
    case Qt::Key_PageUp:
        // setCursor clamps the target, so paging past the first or last row stops there.
        setCursor(ctrl ? FCell{1, 1} : FCell{Column_, Row_ - pageStep});
        break;
    case Qt::Key_PageDown:
        if (ctrl) {
            // Ctrl+PageDown goes behind the last row with text within the first page, just as
            // Ctrl+End does for the whole grid.
            const int r = lastFilledFrom(std::min(PageRows, LastRow));
            setCursor({endOf(r), r});
        } else {
            setCursor({Column_, Row_ + pageStep});
        }
        break;
    case Qt::Key_Left:
        setCursor({ctrl ? wordLeft() : Column_ - 1, Row_});
        break;
    case Qt::Key_Right:
        setCursor({ctrl ? wordRight() : Column_ + 1, Row_});
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The row being left loses its trailing spaces; the column is kept even where the new row
        // is shorter.
        trim(at(Row_));
        setCursor({Column_, Row_ + (qtKey == Qt::Key_Up ? -1 : 1)});
        break;
    }
}

// Goes to the start of the word before the cursor, skipping spaces first: in "ab cd" column 6
// gives column 4, and a row of spaces gives column 1.
int TFedit::wordLeft() const {
    const QByteArray& t = row(Row_).Text;
    int c = std::min(Column_ - 1, len(row(Row_)));
    while (c >= 1 && t[c - 1] == ' ')
        --c;
    while (c >= 2 && t[c - 2] != ' ')
        --c;
    return std::max(c, 1);
}

// Skips the rest of the word under the cursor and the spaces after it, giving the next word's
// first column or the column after the row's end; setCursor clamps it.
int TFedit::wordRight() const {
    const QByteArray& t = row(Row_).Text;
    const int n = len(row(Row_));
    int c = Column_;
    while (c <= n && t[c - 1] != ' ')
        ++c;
    while (c <= n && t[c - 1] == ' ')
        ++c;
    return c;
}

void TFedit::backspace() {
    // Inside a row this deletes the character left of the cursor as part of the typing run; past
    // the row's end only the cursor moves.
    if (Column_ >= 2) {
        pushUndo(Typing);
        --Column_;
        removeRange(at(Row_), Column_ - 1, 1);
        return;
    }
    // At column 1 the cursor's block is joined without a gap onto the block above, and the cursor
    // goes to the same row of that block where the joined text begins. Nothing happens within the
    // first Spacing_ rows or when no block lies above, and a failed join restores the grid.
    if (Row_ <= Spacing_) return;
    const int base = baseRowOf(Row_);
    if (base - Spacing_ < 1) return;
    Grid before = Grid_;
    int joinColumn = 1;
    if (!joinBlocks(base - Spacing_, false, &joinColumn)) {
        Grid_ = before;
        return;
    }
    keepUndo(Edit, cursor(), std::move(before));
    Row_ -= Spacing_;
    Column_ = joinColumn;
}

void TFedit::tab() {
    if (Column_ >= 152) return;
    // Tab stops lie every 8 columns from column 1: column 5 goes to 9, column 9 to 17.
    const int target = ((Column_ - 1) / 8 + 1) * 8 + 1;
    // Overwrite mode only moves the cursor; insert mode types spaces up to the stop after checking
    // that the longer row still fits.
    if (!InsertMode) {
        Column_ = target;
        return;
    }
    if (len(row(Row_)) + (target - Column_) > GridColumns - 1) {
        fail(TooLong);
        return;
    }
    pushUndo(Typing);
    while (Column_ < target)
        typeRaw(' ', 0);
}

bool TFedit::enter() {
    const int base = baseRowOf(Row_);
    // A block must fit below the cursor's block. Insert mode splits the block at the cursor,
    // moving the rest into a new block; overwrite mode only moves to column 1 of the next base
    // row.
    if (base + Spacing_ > LastRow) return fail(NoRoomAtBottom);
    Grid before = Grid_;
    trim(at(Row_));
    if (InsertMode && !splitBlock(base, Column_)) {
        Grid_ = before;
        return false;
    }
    if (InsertMode) {
        keepUndo(Edit, cursor(), std::move(before));
    }
    TypingOpen_ = false;
    Row_ = base + Spacing_;
    Column_ = 1;
    return true;
}

void TFedit::deleteAtCursor() {
    // Nothing happens past the row's text; the deletion shares the typing run when one is open.
    if (Column_ > len(row(Row_))) return;
    pushUndo(Typing);
    removeRange(at(Row_), Column_ - 1, 1);
}

// ---------------------------------------------------------------- menu operations

bool TFedit::insertHalfRow() {
    LastError_ = 0;
    Grid before = Grid_;
    // Opens one empty row at the cursor's row, moving the rows below down; when the last row holds
    // text it fails without change, and the copy is stored only on success.
    if (!makeRoom(Row_, 1)) return false;
    keepUndo(HalfRowInserted, cursor(), std::move(before));
    return true;
}

bool TFedit::deleteHalfRow() {
    LastError_ = 0;
    // Removes the cursor's row and moves the rows below up; it always succeeds.
    pushUndo(HalfRowDeleted);
    removeRows(Row_, 1);
    Column_ = 1;
    return true;
}

bool TFedit::checkWrapRange(int b1, int b2) {
    const auto [from, to] = selection();
    // The selection must cover whole blocks starting on a base row, or BlockSpacing is reported. A
    // block with an empty base row must be empty throughout, or TextSpacing is reported, since the
    // reflow measures base rows.
    if ((to.row - from.row) % Spacing_ != 0 || baseRowOf(from.row) != from.row)
        return fail(BlockSpacing);
    // Every block in between must carry its line on its base row.
    for (int b = b1; b <= b2; b += Spacing_) {
        if (!rowEmpty(b)) continue;
        for (int r = std::max(blockTop(b), 1); r <= blockBottom(b); ++r)
            if (!rowEmpty(r)) return fail(TextSpacing);
    }
    return true;
}

// Reflows the selected blocks to the ruler: a base row longer than the ruler is broken at
// breakColumn, and each following block is joined with one space onto the current block while it
// fits. Text after the selection's end in the last block is split off first and joined back behind
// the reflowed text. Success stores one undo record and puts the cursor after the reflowed text.
bool TFedit::wrapNow() {
    LastError_ = 0;
    // Without a selection there is nothing to reflow, which counts as success.
    if (!Selected_) return true;
    const auto [from, to] = selection();
    const int b1 = baseRowOf(from.row);
    int last = baseRowOf(to.row);
    if (!checkWrapRange(b1, last)) return false;
    Grid before = Grid_;
    auto failed = [&]() {
        const uint8_t code = LastError_;
        Grid_ = before;
        return fail(code);
    };
    bool hasRest = false;
    for (int r = std::max(blockTop(last), 1); r <= blockBottom(last); ++r) {
        TTextLine line = row(r);
        trim(line);
        // hasRest marks text in the last block at or after the selection's end column.
        hasRest = hasRest || len(line) >= to.column;
    }
    if (hasRest && !splitBlock(last, to.column)) return failed();
    int cur = b1;
    for (;;) {
        // Each split opens a block, so both the current and the last block move down by one.
        while (len(row(cur)) > rulerColumn()) {
            if (!splitBlock(cur, breakColumn(cur))) return failed();
            cur += Spacing_;
            last += Spacing_;
        }
        if (cur >= last) break;
        // A successful join pulls the last block up by one; any other failure than
        // SuperscriptsLost moves on to the next block, while SuperscriptsLost ends the reflow with
        // the grid restored.
        if (joinBlocks(cur, true)) {
            last -= Spacing_;
        } else {
            if (LastError_ == SuperscriptsLost) return failed();
            LastError_ = 0;
            cur += Spacing_;
        }
    }
    // endColumn defaults to just after the last base row's text and is replaced by the join column
    // when the rest is joined back.
    int endColumn = len(row(last)) + 1;
    if (hasRest && !joinBlocks(last, true, &endColumn)) return failed();
    keepUndo(Edit, cursor(), std::move(before));
    dropSelection();
    setCursor({std::min(endColumn, GridColumns), last});
    return true;
}

bool TFedit::deleteSelection() {
    LastError_ = 0;
    if (!Selected_) return true;
    const auto [from, to] = selection();
    Grid before = Grid_;
    const int b1 = baseRowOf(from.row), b2 = baseRowOf(to.row);
    // Within one block the selected columns are cut from every row of the block, so its other rows
    // lose the same columns as its base row.
    if (b1 == b2) {
        for (int r = std::max(blockTop(b1), 1); r <= blockBottom(b1); ++r) {
            removeRange(at(r), from.column - 1, to.column - from.column);
            trim(at(r));
        }
    } else {
        // Across blocks, the first block keeps what lies before from.column, the last keeps what
        // lies from to.column on, the blocks between are removed, and the last block's remainder
        // is joined onto the first without a gap.
        for (int r = std::max(blockTop(b1), 1); r <= blockBottom(b1); ++r) {
            removeRange(at(r), from.column - 1, GridColumns);
            trim(at(r));
        }
        for (int r = blockTop(b2); r <= blockBottom(b2); ++r)
            removeRange(at(r), 0, to.column - 1);
        // With Spacing_ 2, b1 3 and b2 9, this removes 4 rows from the top of block 5, after which
        // block 9's rows directly follow block 3.
        removeRows(blockTop(b1 + Spacing_), b2 - b1 - Spacing_);
        if (!joinBlocks(b1, false)) {
            const uint8_t code = LastError_;
            Grid_ = before;
            return fail(code);
        }
    }
    keepUndo(Edit, cursor(), std::move(before));
    dropSelection();
    setCursor(from);
    return true;
}

template <typename F> void TFedit::forSelectedCells(F f) {
    if (!Selected_) {
        // Without a selection only the cell under the cursor is visited, and none when the cursor
        // is past the row's text.
        if (Column_ <= len(row(Row_))) f(at(Row_), Column_ - 1);
        return;
    }
    const auto [from, to] = selection();
    // Grid rows are visited in reading order: the first from the start column, the last up to the
    // column before the end, the rows between in full; attributes are sized to the text first so
    // each index exists.
    for (int r = from.row; r <= to.row; ++r) {
        TTextLine& line = at(r);
        line.Attributes.resize(len(line), 0);
        const int first = r == from.row ? from.column : 1;
        const int end = r == to.row ? std::min(to.column - 1, len(line)) : len(line);
        for (int c = first; c <= end; ++c)
            f(line, c - 1);
    }
}

void TFedit::fineStep(int dx, int dy) {
    // dx steps the field at bit 8 and dy the field at bit 12 of each visited attribute word, each
    // held within -8..7; the undo record is stored even when no cell is visited.
    pushUndo(Edit);
    forSelectedCells([&](TTextLine& line, int i) {
        uint16_t w = line.Attributes[i];
        if (dx) w = stepNibble(w, 8, dx);
        if (dy) w = stepNibble(w, 12, dy);
        line.Attributes[i] = w;
    });
}

void TFedit::normalPosition() {
    pushUndo(Edit);
    // Clears both 4-bit fields of the high byte and keeps the low byte, which includes the
    // character set bits.
    forSelectedCells([](TTextLine& line, int i) { line.Attributes[i] &= 0x00FF; });
}

void TFedit::applyAttributes(uint16_t mask, bool value) {
    // The mask always changes the attributes used for typing; only with a selection are the
    // selected cells changed too, under one undo record.
    CurrentAttributes = value ? (CurrentAttributes | mask) : (CurrentAttributes & ~mask);
    if (!Selected_) return;
    pushUndo(Edit);
    forSelectedCells([&](TTextLine& line, int i) {
        line.Attributes[i] = value ? (line.Attributes[i] | mask) : (line.Attributes[i] & ~mask);
    });
}

// ---------------------------------------------------------------- transitions

bool TFedit::canLoad(const TFText& text) const {
    // A text fits when it has no more rows than LastRow and no row longer than GridColumns.
    if (static_cast<int>(text.Rows.size()) > LastRow) return false;
    return std::all_of(text.Rows.begin(), text.Rows.end(),
                       [](const TTextLine& line) { return len(line) <= GridColumns; });
}

// Takes the geometry and rows from the text after clearing; rows past GridRows and characters past
// GridColumns are dropped, and attribute lists are sized to their text.
void TFedit::load(const TFText& text) {
    clear();
    CharWidth = text.CharWidth();
    RowPitch = text.RowPitch();
    X = text.X();
    Y = text.Y();
    const int n = std::min<int>(static_cast<int>(text.Rows.size()), GridRows);
    for (int r = 1; r <= n; ++r) {
        TTextLine line = text.Rows[r - 1];
        line.Text.truncate(GridColumns);
        line.Attributes.resize(len(line), 0);
        at(r) = std::move(line);
    }
}

std::unique_ptr<TFText> TFedit::toText() const {
    // Every grid row goes into the text together with the editor's geometry.
    if (isEmpty()) return nullptr;
    return TFText::FromRows(std::vector<TTextLine>(Grid_.begin(), Grid_.end()), CharWidth, RowPitch,
                            X, Y);
}

std::unique_ptr<TFText> TFedit::selectedText() const {
    if (!Selected_) return nullptr;
    // Copies the rows of every block from the first selected block to the last. Rows in the first
    // block start at the start column, rows in the last end before the end column, and rows
    // between are whole; in one block, columns 5 to 8 give each of its rows columns 5 to 7. Rows
    // above row 1 come out empty.
    const auto [from, to] = selection();
    const int b1 = baseRowOf(from.row), b2 = baseRowOf(to.row);
    std::vector<TTextLine> rows;
    for (int r = blockTop(b1); r <= blockBottom(b2); ++r) {
        TTextLine line = row(r);
        line.Attributes.resize(len(line), 0);
        const int b = baseRowOf(r);
        const int first = b == b1 ? from.column : 1;
        const int end = b == b2 ? to.column - 1 : GridColumns;
        TTextLine part;
        part.Text = line.Text.mid(first - 1, std::max(end - first + 1, 0));
        part.Attributes.assign(line.Attributes.begin() + std::min(first - 1, len(line)),
                               line.Attributes.begin() +
                                   std::min(first - 1 + len(part), len(line)));
        rows.push_back(std::move(part));
    }
    return TFText::FromRows(rows, CharWidth, RowPitch, X, Y);
}

bool TFedit::paste(const TFText& text) {
    LastError_ = 0;
    // A selection is deleted first as its own undo step, and a failing delete stops the paste.
    if (Selected_ && !deleteSelection()) return false;
    if (text.Rows.empty()) return true;
    Grid before = Grid_;
    const FCell was = cursor();
    // A text no taller than one block goes into the cursor's block; a taller one becomes whole
    // blocks of its own.
    const bool ok =
        static_cast<int>(text.Rows.size()) <= Spacing_ ? pasteOneBlock(text) : pasteBlocks(text);
    // The grid and cursor are restored while the error code of the failing step is kept.
    if (!ok) {
        const uint8_t code = LastError_;
        Grid_ = before;
        setCursor(was);
        return fail(code);
    }
    keepUndo(Edit, was, std::move(before));
    return true;
}

bool TFedit::pasteOneBlock(const TFText& text) {
    // w, the longest pasted row, is the width every pasted row takes, so text after the cursor
    // moves right by the same amount on all rows and stays aligned.
    int w = 0;
    for (const TTextLine& line : text.Rows)
        w = std::max(w, len(line));
    // Pasted row k lands on row top + k. Rows off the grid must be blank, or the paste fails with
    // SuperscriptsLost above and NoRoomAtBottom below.
    const int top = Row_ - rowsAbove();
    for (int k = 0; k < static_cast<int>(text.Rows.size()); ++k) {
        const int r = top + k;
        if (r < 1 || r > LastRow) {
            if (!text.Rows[k].Text.trimmed().isEmpty())
                return fail(r < 1 ? SuperscriptsLost : NoRoomAtBottom);
            continue;
        }
        TTextLine line = row(r);
        trim(line);
        // The row's trimmed length, or the cursor column when that is further, plus w must fit in
        // GridColumns; all rows are checked before any changes.
        if (std::max(len(line), Column_ - 1) + w > GridColumns) return fail(TooLong);
    }
    for (int k = 0; k < static_cast<int>(text.Rows.size()); ++k) {
        const int r = top + k;
        if (r < 1 || r > LastRow) continue;
        TTextLine& line = at(r);
        trim(line);
        // Short rows are padded so the insertion lands at the cursor column, and pasted rows are
        // padded to w: "ab" with w 4 gains two spaces.
        padTo(line, Column_ - 1);
        TTextLine piece = text.Rows[k];
        piece.Attributes.resize(len(piece), 0);
        padTo(piece, w);
        line.Text.insert(Column_ - 1, piece.Text);
        line.Attributes.insert(line.Attributes.begin() + Column_ - 1, piece.Attributes.begin(),
                               piece.Attributes.end());
        trim(line);
    }
    Column_ = std::min(Column_ + w, GridColumns);
    dropSelection();
    return true;
}

bool TFedit::pasteBlocks(const TFText& text) {
    // The cursor's block is split at the cursor and the pasted rows go in between as
    // whole rows, the first pasted row on the block's top row.
    const int base = baseRowOf(Row_);
    const int top = blockTop(base + Spacing_);
    const int n = static_cast<int>(text.Rows.size());
    // Rows are rounded up to whole blocks: 5 rows with Spacing_ 2 take 3 blocks, 6 rows.
    const int blocks = (n + Spacing_ - 1) / Spacing_;
    // The split moves the cursor's rest into the block at top, and makeRoom pushes that rest below
    // the room for the pasted blocks; a failure after the split is undone by paste().
    if (!splitBlock(base, Column_)) return false;
    if (!makeRoom(top, blocks * Spacing_)) return false;
    for (int k = 0; k < n; ++k) {
        TTextLine piece = text.Rows[k];
        piece.Text.truncate(GridColumns);
        piece.Attributes.resize(len(piece), 0);
        at(top + k) = std::move(piece);
    }
    const int lastRow = top + n - 1;
    // The cursor goes behind the text of the last pasted row.
    setCursor({len(row(lastRow)) + 1, lastRow});
    dropSelection();
    return true;
}

} // namespace papyrin
