#pragma once
// Formula mode of the main window: the one formula editor (`TFedit`) of the program's
// lifetime on the page view. Entering takes the formula text of the page (or the one the
// user picked) into the grid; leaving writes the grid back as one undo step. Keys, the
// pointer and the edit commands reach the editor through this object while the mode is
// active; it repaints only the cells a key changed, blinks the caret and drags the ruler.
//
// Other parts plug in through its signals (the chosen special font set, Shift) and by
// sending key events to the page view, which are handled exactly as typed keys.
#include "app/tools/ruler_line.h"
#include "text/fedit.h"
#include "text/ftext.h"

#include <QObject>
#include <QRect>
#include <QRegion>
#include <QTimer>

#include <functional>
#include <memory>

class QInputMethodEvent;
class QKeyEvent;
class QPainter;
class QScrollArea;

namespace papyrin {

class PageView;
class TKomplex;
class UndoHistory;

class FormulaEditing : public QObject {
    Q_OBJECT
  public:
    FormulaEditing(PageView& page, QScrollArea& scroller, UndoHistory& undo, QObject* parent);
    ~FormulaEditing() override;

    TFedit& editor() { return fedit_; }
    TLinealLine& rulerLine() { return ruler_; }
    bool active() const { return active_; }

    // Takes the text into the grid (null: the page's formula text at the margins, if any).
    void enter(TFText* text = nullptr);
    // Writes the grid back to the page: the edited formula text is replaced (or removed
    // when the grid was emptied) as one undo step; an unchanged text stays as it was.
    void leave();
    // Runs a command that needs the page as saved: the grid is written back first and
    // taken up again afterwards while formula mode is still chosen.
    void whileLeft(const std::function<void()>& command);

    // --- keys: true when the editor took the key
    // Whether the editor takes a key before the window's shortcut for it.
    bool takesBeforeShortcut(const QKeyEvent& event) const;
    bool keyPress(const QKeyEvent& event);
    bool keyRelease(const QKeyEvent& event);
    // Text composed by dead keys or an input method.
    void inputMethod(QInputMethodEvent& event);

    // --- the pointer (page pixels)
    bool press(QPoint pixel, bool shift); // true while the pointer is followed
    void move(QPoint pixel);
    void release();
    // A double click on another formula text of the page edits that one.
    void doubleClick(QPoint pixel);
    bool overRuler(QPoint pixel) const { return active_ && ruler_.near(pixel); }

    // --- commands of the menus and the palette
    // Runs one editor operation: a refusal is shown with its message; the changed cells
    // are repainted. Returns the operation's result.
    bool run(const std::function<bool(TFedit&)>& operation);
    bool undo();
    void copy();
    void cut();
    void paste();
    void deleteBlock();
    void selectAll();
    void toggleSmall(); // "K&lein"
    void askRuler();    // "Lineal einstellen"
    // The current page's scales or size changed.
    void scalesChanged();

    // Painting: the grid into the page image, caret, selection and ruler over it.
    void paintGrid(QPainter& painter, const QRect& area);
    void decorate(QPainter& painter, const QRect& area);
    // The caret's page pixels; empty outside formula mode.
    QRect caretRect() const;

    // The formula text of the current page whose box holds the page pixel; null for none.
    static TFText* formulaTextAt(QPoint pixel);
    // The page's formula text that entering takes up: the one at the margins.
    static TFText* formulaAtMargins(TKomplex& page);

  signals:
    // A special font set was chosen for the next key (2..8, the function key) or
    // dropped again (0).
    void formulaSetChosen(int fkey);
    // Shift went down or up in formula mode.
    void formulaShiftChanged(bool down);
    // Selection, undo or attributes changed: menus and palette follow.
    void stateChanged();

  private:
    bool typeKey(const QKeyEvent& event);
    void afterChange();
    void syncShown(QRegion* dirty);
    // The page pixels of cells of one row; with the reach of their glyphs around them.
    QRect cellBox(int row, int firstColumn, int lastColumn) const;
    QRect cellsRect(int row, int firstColumn, int lastColumn) const;
    QRegion selectionRegion() const;
    void showError();
    void keepCaretVisible();
    void blink();

    PageView& page_;
    QScrollArea& scroller_;
    UndoHistory& undo_;
    TFedit fedit_;
    TLinealLine ruler_;
    TFText shown_;                      // the grid as painted, row for row
    std::unique_ptr<Tsimple> original_; // the page's formula text under editing
    int originalIndex_ = -1;
    bool active_ = false;
    QTimer caret_;
    bool caretOn_ = true;
    QRect caretShown_;
    QRegion selectionShown_;
    bool draggingRuler_ = false;
    bool selecting_ = false;
    FCell anchor_;
    int reportedSet_ = 0;
};

} // namespace papyrin
