#pragma once
// The formula editor's model: a typewriter grid of 160 x 160 cells in half-line rows, the
// caret, line blocks (rows grouped around a base row so that super- and subscripts travel
// with their line), wrapping at a ruler column, fine positions and its own undo. It knows
// no widget: the window routes keys to it, draws the grid and shows the error messages.
#include "platform/pixel_rect.h"
#include "text/ftext.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace papyrin {

// A position in the grid, both 1-based.
struct FCell {
    int column = 1;
    int row = 1;
    bool operator==(const FCell&) const = default;
};

// What a key did; the window carries out the commands the model cannot (clipboard, menus).
enum class FKeyResult {
    Handled,
    Ignored,  // not a key of the editor
    Copy,     // Ctrl+Insert
    Paste,    // Shift+Insert
    Shortcut, // Ctrl+letter that belongs to a menu shortcut: let the menu act
};

class TFedit {
  public:
    static constexpr int GridRows = 160;
    static constexpr int GridColumns = 160;
    static constexpr int MaxUndo = 100;

    enum Error : uint8_t {
        NoError = 0,
        TooLong = 22,
        NoRoomAtBottom = 23,
        SuperscriptsLost = 25,
        BlockSpacing = 26,
        TextSpacing = 27,
    };
    static QString errorMessage(int code);

    TFedit();

    // --- the grid
    const TTextLine& row(int r) const; // 1..160; rows out of range read as empty
    QByteArray rowText(int r) const { return row(r).Text; }
    bool isEmpty() const;
    void clear(); // empty grid, caret home, no selection, no undo

    // --- settings
    double CharWidth = 0.254; // cm
    double RowPitch = 0.177;  // cm
    double X = 0, Y = 0;      // page position of the grid's top left corner
    int LastRow = 154;        // highest row in use
    int PageRows = 167;       // rows that fit on the page
    int Ruler = 67;           // ruler column + 1
    bool Wrap = true;
    bool InsertMode = false;
    uint16_t CurrentAttributes = 0;
    // The window tells which special font sets exist (F2..F8 choose only those); the
    // argument is the function key's number, 2..8.
    std::function<bool(int fkey)> SetAvailable = [](int) { return true; };
    // Lower-case letters whose Ctrl combination is a menu shortcut and so is never typed.
    QByteArray ShortcutLetters = "cvxz";

    int spacing() const { return Spacing_; }
    void setSpacing(int rows); // 1..10 rows a text line
    int halfSpacing() const { return (Spacing_ - 1) / 2; }
    int rulerColumn() const { return Ruler - 1; }
    void setRulerColumn(int column); // clamped to 1..159
    // The ruler line (cm from the page's left edge) runs along the right edge of the ruler
    // column. Moved by hand it stays at least 2 cm from the page's left edge and one cell
    // inside its right edge, and the ruler column follows it.
    double rulerX() const { return X + rulerColumn() * CharWidth; }
    void moveRulerTo(double x, double pageWidth);
    // Shown only while wrapping, and not when it sits on the page's right edge.
    bool rulerShown(double pageWidth) const { return Wrap && rulerX() < pageWidth - 0.1; }

    // The palette's line spacing: half-line steps between 1 and 5 lines, shown with one
    // decimal ("1,5" for 3 rows).
    void spacingUp() { setSpacing(Spacing_ < 10 ? Spacing_ + 1 : Spacing_); }
    void spacingDown() { setSpacing(Spacing_ > 2 ? Spacing_ - 1 : Spacing_); }
    static QString spacingText(int rows);

    // --- page geometry (page pixels at the given pixels per cm)
    // The cell under a page point in cm, clamped to the grid.
    FCell cellAt(double x, double y) const;
    // The caret: in insert mode a bar 2 pixels wide and one font height tall at the left of
    // the cursor cell, in overwrite mode a bar 2 pixels high and one cell wide under it.
    PixelRect caretRect(double scaleX, double scaleY) const;

    // --- caret and selection
    FCell cursor() const { return {Column_, Row_}; }
    void setCursor(FCell c); // clamped to the grid
    bool hasSelection() const { return Selected_; }
    // Start and end in reading order; the end cell itself is not selected.
    std::pair<FCell, FCell> selection() const;
    void select(FCell from, FCell to);
    void dropSelection() { Selected_ = Selecting_ = false; }
    int chosenSet() const { return ChosenSet_; }

    // --- line blocks
    int baseRowOf(int row) const; // the base row of the block that holds row
    int rowsAbove() const { return Spacing_ - 1 - halfSpacing(); }

    // --- operations; false with lastError() set when refused (nothing changed then)
    int lastError() const { return LastError_; }
    bool typeChar(uint8_t ch); // with the current attributes and the chosen set
    // One key down: qtKey a Qt key code (0 for a plain character), ch the Windows-1252
    // code the key types, 0 for none; with Ctrl, ch is the key's own unshifted character
    // ('q' for Ctrl+Q), which the AltGr table translates.
    FKeyResult key(int qtKey, bool shift, bool ctrl, uint8_t ch = 0);
    void shiftReleased() { Selecting_ = false; }
    bool insertHalfRow();
    bool deleteHalfRow();
    bool wrapNow();
    bool deleteSelection();
    // Fine position of the selection or the cursor character, in fourteenths.
    void fineStep(int dx, int dy);
    void normalPosition();
    // Sets (value true) or clears the bits of mask in the current attributes and the
    // selection.
    void applyAttributes(uint16_t mask, bool value);

    bool canUndo() const { return !Undo_.empty(); }
    bool undo();

    // --- transitions between the page and the grid
    // Whether a formula text fits the grid whole (rows up to the last row in use, columns
    // up to 160); one that does not would lose its excess when written back.
    bool canLoad(const TFText& text) const;
    void load(const TFText& text); // replaces the grid; takes lengths and position
    // The grid as a formula text (trailing blanks and empty rows cut); null when empty.
    std::unique_ptr<TFText> toText() const;
    // The selected block as a formula text; null without a selection.
    std::unique_ptr<TFText> selectedText() const;
    // Inserts a formula text at the cursor.
    bool paste(const TFText& text);

    // Ctrl+key gives what AltGr gives on the German layout; 0 for keys without.
    static uint8_t ctrlTranslation(uint8_t ch);

  private:
    using Grid = std::array<TTextLine, GridRows>;
    struct UndoRecord {
        int kind;
        FCell cursor;
        Grid grid;
    };
    enum UndoKind { HalfRowInserted = 1, HalfRowDeleted = 2, Typing = 3, Edit = 4 };

    TTextLine& at(int r) { return Grid_[r - 1]; }
    bool fail(uint8_t code);
    void pushUndo(int kind); // the grid as it is now
    void keepUndo(int kind, FCell at, Grid before);
    void restore(const Grid& grid) { Grid_ = grid; }
    static void trim(TTextLine& line);
    static void padTo(TTextLine& line, int length);
    static void removeRange(TTextLine& line, int from, int count); // from 0-based
    bool rowEmpty(int r) const;
    int blockTop(int base) const { return base - rowsAbove(); }
    int blockBottom(int base) const { return base + halfSpacing(); }

    bool makeRoom(int first, int count);
    void removeRows(int first, int count);
    bool splitBlock(int base, int column);
    bool joinBlocks(int upperBase, bool withSpace, int* joinColumn = nullptr);
    void dropCommonIndent(int base);
    int breakColumn(int base) const;
    bool wrapWhileTyping(uint8_t ch, bool* consumed);
    bool typeWrapped(uint8_t ch, uint16_t attributes);
    bool typeRaw(uint8_t ch, uint16_t attributes);
    bool enter();
    void backspace();
    void tab();
    void deleteAtCursor();
    void moveKey(int qtKey, bool ctrl);
    int wordLeft() const;
    int wordRight() const;
    bool checkWrapRange(int b1, int b2);
    template <typename F> void forSelectedCells(F f);
    bool pasteOneBlock(const TFText& text);
    bool pasteBlocks(const TFText& text);

    Grid Grid_;
    int Column_ = 1, Row_ = 1;
    int Spacing_ = 3;
    FCell SelStart_, SelEnd_;
    bool Selected_ = false, Selecting_ = false;
    int ChosenSet_ = 0;
    uint8_t LastError_ = 0;
    std::deque<UndoRecord> Undo_;
    bool TypingOpen_ = false; // the top undo record collects further typing
};

} // namespace papyrin
