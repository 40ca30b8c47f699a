/*
 * Binds the one TFedit grid editor to the page view for formula mode. enter copies a formula text
 * into the grid and takes the original off the page. leave puts the original back and, only when
 * the grid's text differs from it, replaces it under one undo step. Keys, input-method text,
 * pointer gestures and menu commands go to fedit_ and then through afterChange. afterChange
 * compares the grid with shown_, repaints only the changed cells, moves the XOR-drawn caret and
 * selection, and reports the chosen font set. Painting hooks into the page view's overlay and
 * decorate callbacks, which are set in the constructor and cleared in the destructor.
 */
#include "app/tools/formula_editing.h"

#include "app/page_view.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/render_context.h"
#include "document/stream.h"
#include "document/undo_stack.h"
#include "platform/clipboard.h"
#include "platform/key_flags.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "text/char_mapping.h"

#include <QApplication>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

namespace papyrin {
namespace {

// Keys the editor handles by their code rather than by the text they type.
bool isEditorKey(int k) {
    // F2 to F8 count as editor keys too, since they choose the special font sets.
    switch (k) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return k >= Qt::Key_F2 && k <= Qt::Key_F8;
    }
}

// The unshifted character of the key itself, which Ctrl combinations are named by.
uint8_t keyCharacter(int k) {
    // Letters give lower case a to z whatever Shift does, ß gives 0xDF, and other printable ASCII
    // keys keep their code. Anything else gives 0, meaning no character.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return uint8_t('a' + (k - Qt::Key_A));
    if (k == Qt::Key_ssharp) return 0xDF;
    if (k > 0x20 && k < 0x7F) return uint8_t(k);
    return 0;
}

bool ctrlHeld(Qt::KeyboardModifiers m) {
    // Ctrl together with Alt is AltGr on many desktops: that types its own character.
    return (m & Qt::ControlModifier) && !(m & Qt::AltModifier);
}

// leave uses this to decide whether the grid changed: the row counts must be equal, and each row
// must match in both text and attributes.
bool sameRows(const std::vector<TTextLine>& a, const std::vector<TTextLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Text != b[i].Text || a[i].Attributes != b[i].Attributes) return false;
    return true;
}

// The first formula text of a pasted object: the object itself or a group's first.
const TFText* formulaIn(const Tsimple* object) {
    // A null object, or a group none of whose direct children is a formula text, gives null.
    if (!object) return nullptr;
    if (auto* f = dynamic_cast<const TFText*>(object)) return f;
    if (auto* g = dynamic_cast<const TKomplex*>(object))
        for (const auto& child : g->Children)
            if (auto* f = dynamic_cast<const TFText*>(child.get())) return f;
    return nullptr;
}

} // namespace

FormulaEditing::FormulaEditing(PageView& page, QScrollArea& scroller, UndoHistory& undo,
                               QObject* parent)
    : QObject(parent), page_(page), scroller_(scroller), undo_(undo), ruler_(fedit_) {
    setObjectName("FormulaEditing");
    // shown_ gets all grid rows at the start, so enter and syncShown can index a row as row minus
    // one.
    shown_.Rows.resize(TFedit::GridRows);
    caret_.setObjectName("FormulaCaretTimer");
    // Half the platform's cursor flash time, so one on phase and one off phase make a full flash:
    // a flash time of 1000 ms toggles every 500 ms. When the platform gives 0 or less, the toggle
    // is every 500 ms.
    const int flash = QApplication::cursorFlashTime();
    caret_.setInterval(flash > 0 ? flash / 2 : 500);
    connect(&caret_, &QTimer::timeout, this, [this] { blink(); });
    page_.overlay = [this](QPainter& p, const QRect& area) { paintGrid(p, area); };
    page_.decorate = [this](QPainter& p, const QRect& area) { decorate(p, area); };
}

FormulaEditing::~FormulaEditing() {
    // The callbacks are cleared so the page view no longer calls into this object.
    page_.overlay = nullptr;
    page_.decorate = nullptr;
}

TFText* FormulaEditing::formulaAtMargins(TKomplex& page) {
    const Document& d = document();
    // A position counts as at the margins when it lies within 1e-3 of them, and the first such
    // formula text in child order is returned.
    for (const auto& child : page.Children)
        if (auto* f = dynamic_cast<TFText*>(child.get()))
            if (std::fabs(f->X() - d.MarginLeft) < 1e-3 && std::fabs(f->Y() - d.MarginTop) < 1e-3)
                return f;
    return nullptr;
}

void FormulaEditing::enter(TFText* text) {
    // Entering while already active does nothing. The grid is reset and placed at the margins
    // before any text is loaded.
    if (active_) return;
    TKomplex& page = currentPage();
    fedit_.clear();
    fedit_.X = document().MarginLeft;
    fedit_.Y = document().MarginTop;
    // The number of rows that fit the page height, rounded and at least 1: a page height of 29.7
    // with a row pitch of 0.5 gives 59.4, so 59.
    fedit_.PageRows = std::max(1, nearest(document().PageHeightCm / fedit_.RowPitch));
    if (!text) text = formulaAtMargins(page);
    // A text too large for the grid gets a warning, and editing starts on an empty grid while that
    // text stays on the page.
    if (text && !fedit_.canLoad(*text)) {
        messages().ask("Dieser Formeltext ist größer als das Eingabefeld und kann nicht "
                       "bearbeitet werden.",
                       MsgIcon::Warning, MsgButtons::Ok);
        text = nullptr;
    }
    if (text) {
        fedit_.load(*text);
        // The original leaves the page while it is edited, so only the grid shows its content; its
        // index is kept so it can go back to the same place.
        originalIndex_ = page.IndexOf(text);
        original_ = page.Take(size_t(originalIndex_));
    }
    active_ = true;
    // shown_ takes the grid's metrics and every row. The first afterChange then finds no changed
    // rows and draws only the caret, the selection and the ruler.
    shown_.SetCharWidth(fedit_.CharWidth);
    shown_.SetRowPitch(fedit_.RowPitch);
    shown_.SetX(fedit_.X);
    shown_.SetY(fedit_.Y);
    for (int r = 1; r <= TFedit::GridRows; ++r)
        shown_.Rows[size_t(r - 1)] = fedit_.row(r);
    scalesChanged();
    for (QWidget* w : {static_cast<QWidget*>(&page_), static_cast<QWidget*>(&scroller_)})
        w->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Reset to 0 so afterChange reports any set already chosen in the fresh grid.
    reportedSet_ = 0;
    afterChange();
}

void FormulaEditing::leave() {
    if (!active_) return;
    active_ = false;
    caret_.stop();
    draggingRuler_ = selecting_ = false;
    // A reported font set is announced as dropped (0) before the grid is written back.
    if (reportedSet_) emit formulaSetChosen(reportedSet_ = 0);
    TKomplex& page = currentPage();
    std::unique_ptr<TFText> made = fedit_.toText();
    const auto* before = dynamic_cast<const TFText*>(original_.get());
    // With an original, the text counts as unchanged when the grid still gives a text with the
    // same rows. Without one, it counts as unchanged only when the grid gives no text, as for an
    // empty grid.
    const bool unchanged = before ? made && sameRows(before->Rows, made->Rows) : !made;
    size_t index = page.Children.size();
    // The original always goes back first, at its old index clamped to the current child count.
    // The undo step is pushed with it in place, before the page is altered.
    if (original_) {
        index = std::min(size_t(originalIndex_), page.Children.size());
        page.Insert(index, std::move(original_));
    }
    if (!unchanged) {
        undo_.Push("Formeltext");
        // Take removes the original that was just put back. With no original, the new text is
        // inserted at the end, since index stays the child count.
        if (before) page.Take(index);
        if (made) {
            made->UpdatePixels();
            page.Insert(index, std::move(made));
        }
        document().setChanged();
    }
    originalIndex_ = -1;
    fedit_.clear();
    for (TTextLine& row : shown_.Rows)
        row = {};
    // Input-method events are switched off on both widgets again, as enter switched them on.
    for (QWidget* w : {static_cast<QWidget*>(&page_), static_cast<QWidget*>(&scroller_)})
        w->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The text on the page draws the very pixels the grid drew: only the caret, the
    // selection and the ruler line go.
    page_.update(selectionShown_ + caretShown_ + ruler_.pixelRect().adjusted(-1, 0, 1, 0));
    selectionShown_ = {};
    caretShown_ = {};
    emit stateChanged();
}

void FormulaEditing::whileLeft(const std::function<void()>& command) {
    // The grid is taken up again only when formula mode was active before the command and the tool
    // mode is still the formula tool after it. Without a text, enter picks the formula at the
    // margins.
    const bool was = active_;
    leave();
    command();
    if (was && state().ToolMode == FormulaTool) enter();
}

void FormulaEditing::scalesChanged() {
    const ProgramState& st = state();
    shown_.UpdatePixelsAt(st.ScaleX, st.ScaleY);
    // The page is drawn anew at the new scale; the caret and the block follow it.
    caretShown_ = caretRect();
    selectionShown_ = selectionRegion();
}

// ---------------------------------------------------------------------------------------
// Keys

bool FormulaEditing::takesBeforeShortcut(const QKeyEvent& event) const {
    // The checks run in order. F1, F9 and above, and Alt without Ctrl go to the window. A key
    // without Ctrl, and any editor key, goes to the editor. With Ctrl, N, Y, S and the letters the
    // editor translates are taken. Any other Ctrl key is taken unless its character is among the
    // editor's ShortcutLetters.
    if (!active_) return false;
    const int k = event.key();
    const Qt::KeyboardModifiers m = event.modifiers();
    // F2 to F8 choose sets, F5 among them; help and the page keys stay the window's.
    if (k == Qt::Key_F1 || (k >= Qt::Key_F9 && k <= Qt::Key_F35)) return false;
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier)) return false;
    if (!ctrlHeld(m) || isEditorKey(k)) return true;
    if (k == Qt::Key_N || k == Qt::Key_Y || k == Qt::Key_S) return true;
    const uint8_t ch = keyCharacter(k);
    if (ch && TFedit::ctrlTranslation(ch)) return true;
    return !fedit_.ShortcutLetters.contains(char(ch));
}

bool FormulaEditing::keyPress(const QKeyEvent& event) {
    if (!active_) return false;
    const int k = event.key();
    // Shift is always taken and is reported once per press, with auto-repeats ignored; the editor
    // itself hears of Shift only when it is released.
    if (k == Qt::Key_Shift) {
        if (!event.isAutoRepeat()) emit formulaShiftChanged(true);
        return true;
    }
    // Other modifier keys pressed alone are left to the window.
    if (isModifierKey(k)) return false;
    // Ctrl+S toggles Small and skips typeKey; toggleSmall goes through run, which does the
    // repaint.
    if (ctrlHeld(event.modifiers()) && k == Qt::Key_S) {
        toggleSmall();
        return true;
    }
    // Repainting and any error message follow every key, whether or not the editor took it.
    const bool taken = typeKey(event);
    afterChange();
    showError();
    return taken;
}

bool FormulaEditing::typeKey(const QKeyEvent& event) {
    const int k = event.key();
    const Qt::KeyboardModifiers m = event.modifiers();
    const bool shift = m & Qt::ShiftModifier;
    const bool ctrl = ctrlHeld(m);
    FKeyResult result = FKeyResult::Handled;
    // Editor keys go by their code, and Ctrl combinations by code plus the unshifted character.
    // Plain typing goes by the mapped characters of the event text, skipping symbols and control
    // characters. A typed text leaves result at Handled, so the key counts as taken; when nothing
    // was typed, the key goes by code alone and its result decides.
    if (isEditorKey(k)) {
        result = fedit_.key(k, shift, ctrl);
    } else if (ctrl) {
        result = fedit_.key(k, shift, true, keyCharacter(k));
    } else {
        bool typed = false;
        for (const MappedChar& c : mapUnicode(event.text()).chars) {
            if (c.symbol || c.code < 32) continue;
            fedit_.key(0, shift, false, c.code);
            typed = true;
        }
        if (!typed) result = fedit_.key(k, shift, false);
    }
    // Copy and Paste results are carried out here, through the clipboard. Any result other than
    // these three leaves the key to the window.
    switch (result) {
    case FKeyResult::Copy:
        copy();
        return true;
    case FKeyResult::Paste:
        paste();
        return true;
    case FKeyResult::Handled:
        return true;
    default:
        return false;
    }
}

bool FormulaEditing::keyRelease(const QKeyEvent& event) {
    // Only Shift releases are handled. An auto-repeated release is taken without telling the
    // editor, so shiftReleased runs once per real release.
    if (!active_ || event.key() != Qt::Key_Shift) return false;
    if (event.isAutoRepeat()) return true;
    fedit_.shiftReleased();
    emit formulaShiftChanged(false);
    return true;
}

void FormulaEditing::inputMethod(QInputMethodEvent& event) {
    if (!active_) return;
    // The committed text is handled like plain typing: each mapped character that is not a symbol
    // and is not below 32 goes in as a key. The preedit string is not read.
    for (const MappedChar& c : mapUnicode(event.commitString()).chars)
        if (!c.symbol && c.code >= 32) fedit_.key(0, false, false, c.code);
    event.accept();
    afterChange();
    showError();
}

void FormulaEditing::showError() {
    // An error code of 0 means no error, and nothing is shown.
    const int code = fedit_.lastError();
    if (!code) return;
    // An arrow cursor is forced while the message is up and restored after it.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    messages().ask(TFedit::errorMessage(code), MsgIcon::Warning, MsgButtons::Ok);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------------
// Commands

bool FormulaEditing::run(const std::function<bool(TFedit&)>& operation) {
    if (!active_) return false;
    // afterChange runs whatever the outcome; only a refusal shows the editor's last error.
    const bool done = operation(fedit_);
    afterChange();
    if (!done) showError();
    return done;
}

bool FormulaEditing::undo() {
    return run([](TFedit& f) { return f.undo(); });
}

void FormulaEditing::copy() {
    if (!active_) return;
    // With nothing selected there is no block, and nothing is copied.
    std::unique_ptr<TFText> block = fedit_.selectedText();
    if (!block) return;
    block->UpdatePixels();
    // The block is wrapped in a group placed at the block's position, so the clipboard holds a
    // group; on paste, formulaIn unwraps it again.
    TKomplex group;
    group.TypeTag = GroupCode;
    group.SetX(block->X());
    group.SetY(block->Y());
    group.Add(std::move(block));
    group.RecalcBounds();
    group.UpdatePixels();
    group.CopyToClipboard();
}

void FormulaEditing::cut() {
    if (!active_ || !fedit_.hasSelection()) return;
    // The block is copied before it is deleted, so the clipboard holds it even if deleteSelection
    // refuses.
    copy();
    run([](TFedit& f) { return f.deleteSelection(); });
}

void FormulaEditing::deleteBlock() {
    run([](TFedit& f) {
        // Without a selection, the command acts as the Delete key, and success is judged by the
        // editor's error code afterwards.
        if (f.hasSelection()) return f.deleteSelection();
        f.key(Qt::Key_Delete, false, false);
        return f.lastError() == 0;
    });
}

void FormulaEditing::paste() {
    if (!active_) return;
    const QByteArray record = clipboardRecord();
    if (record.isEmpty()) return;
    std::unique_ptr<Tsimple> object;
    try {
        // The record starts with the object's type code, from which ObjectFactory builds the
        // object. A read error is shown as a message and nothing is pasted.
        MemoryStream stream(record);
        stream.setMedium(QStringLiteral("Zwischenablage"));
        const uint8_t code = stream.readByte();
        object = ObjectFactory(stream, code);
    } catch (const ReadError& e) {
        papyrin::showError(e.message());
        return;
    }
    const TFText* text = formulaIn(object.get());
    // Objects that hold no formula text are ignored without a message.
    if (!text) return;
    run([text](TFedit& f) {
        // A selection is replaced by the pasted text; if it cannot be deleted, nothing is pasted.
        // text points into object, which lives until paste returns, after run has finished.
        if (f.hasSelection() && !f.deleteSelection()) return false;
        return f.paste(*text);
    });
}

void FormulaEditing::selectAll() {
    run([](TFedit& f) {
        // Selects from row 1, column 1 to just past the end of the last row whose text is not
        // blank. With row 3 the last filled row and 5 characters long, the end is column 6 of row
        // 3. A fully blank grid gives row 1.
        int last = TFedit::GridRows;
        while (last > 1 && f.row(last).Text.trimmed().isEmpty())
            --last;
        f.select({1, 1}, {int(f.row(last).Text.size()) + 1, last});
        return true;
    });
}

void FormulaEditing::toggleSmall() {
    run([](TFedit& f) {
        // Small is switched off when the current attributes have it, and switched on otherwise.
        f.applyAttributes(FormulaAttr::Small, !(f.CurrentAttributes & FormulaAttr::Small));
        return true;
    });
}

void FormulaEditing::askRuler() {
    if (!active_) return;
    bool ok = false;
    // The column ranges from 1 to GridColumns - 1 and starts at the current ruler column.
    // Cancelling the dialog changes nothing.
    const int column = QInputDialog::getInt(QApplication::activeWindow(), "Lineal einstellen",
                                            "Geben Sie die Position ein:", fedit_.rulerColumn(), 1,
                                            TFedit::GridColumns - 1, 1, &ok);
    if (!ok) return;
    fedit_.setRulerColumn(column);
    // The line stays inside the page; the column follows where it was put.
    fedit_.moveRulerTo(fedit_.rulerX(), document().PageWidthCm);
    page_.redrawPage();
    afterChange();
}

// ---------------------------------------------------------------------------------------
// The pointer

bool FormulaEditing::press(QPoint pixel, bool shift) {
    if (!active_) return false;
    // A press near the ruler line starts dragging the ruler instead of moving the caret.
    if (ruler_.near(pixel)) {
        draggingRuler_ = true;
        return true;
    }
    const ProgramState& st = state();
    // The pixel is divided by the page scales to get the page position for the cell lookup.
    const FCell cell = fedit_.cellAt(pixel.x() / st.ScaleX, pixel.y() / st.ScaleY);
    if (shift) {
        // Shift extends the selection from its start, or from the cursor when there is none;
        // anchor_ keeps that start for the drag that follows.
        const FCell from = fedit_.hasSelection() ? fedit_.selection().first : fedit_.cursor();
        fedit_.setCursor(cell);
        fedit_.select(from, cell);
        anchor_ = from;
    } else {
        fedit_.dropSelection();
        fedit_.setCursor(cell);
        anchor_ = cell;
    }
    selecting_ = true;
    afterChange();
    return true;
}

void FormulaEditing::move(QPoint pixel) {
    if (draggingRuler_) {
        const QRect before = ruler_.pixelRect();
        ruler_.dragTo(pixel.x());
        // The old and the new ruler rects, each widened by one pixel on both sides, are repainted
        // together.
        page_.update(before.adjusted(-1, 0, 1, 0) | ruler_.pixelRect().adjusted(-1, 0, 1, 0));
        return;
    }
    // Moves do nothing outside a selecting drag. Within one cell nothing changes, so afterChange
    // runs only when the pointer enters another cell.
    if (!selecting_) return;
    const ProgramState& st = state();
    const FCell cell = fedit_.cellAt(pixel.x() / st.ScaleX, pixel.y() / st.ScaleY);
    if (cell == fedit_.cursor()) return;
    fedit_.setCursor(cell);
    fedit_.select(anchor_, cell);
    afterChange();
}

void FormulaEditing::release() {
    // Releasing only ends the drags; the selection stays.
    draggingRuler_ = selecting_ = false;
    emit stateChanged();
}

void FormulaEditing::doubleClick(QPoint pixel) {
    if (!active_) return;
    // The text being edited is not among the page's children, so only other formula texts answer;
    // a double click elsewhere is ignored.
    TFText* other = formulaTextAt(pixel);
    if (!other) return;
    leave();
    enter(other);
}

TFText* FormulaEditing::formulaTextAt(QPoint pixel) {
    const ProgramState& st = state();
    // The first formula text in child order whose box holds the point wins.
    const QPointF cm(pixel.x() / st.ScaleX, pixel.y() / st.ScaleY);
    for (const auto& child : currentPage().Children) {
        auto* f = dynamic_cast<TFText*>(child.get());
        if (f && QRectF(f->X(), f->Y(), f->Width(), f->Height()).contains(cm)) return f;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Painting

QRect FormulaEditing::cellBox(int row, int firstColumn, int lastColumn) const {
    // Columns and rows count from 1. The box runs from the start of the first column to the start
    // of the column after the last, and from the row's top to the next row's top, less one pixel
    // right and bottom. With X 2, CharWidth 0.25 and scale 40, columns 3 to 4 give a left edge of
    // 100 and a right edge of 120 - 1 = 119.
    const ProgramState& st = state();
    auto px = [&](int column) {
        return nearest((fedit_.X + (column - 1) * fedit_.CharWidth) * st.ScaleX);
    };
    auto py = [&](int r) { return nearest((fedit_.Y + (r - 1) * fedit_.RowPitch) * st.ScaleY); };
    return QRect(QPoint(px(firstColumn), py(row)), QPoint(px(lastColumn + 1), py(row + 1)))
        .adjusted(0, 0, -1, -1);
}

QRect FormulaEditing::cellsRect(int row, int firstColumn, int lastColumn) const {
    // A glyph reaches from its row's top about two and a half rows down; fine offsets,
    // italics and the vector arrow reach a little beyond its cell.
    return cellBox(row - 1, firstColumn - 1, lastColumn + 1) |
           cellBox(row + 3, firstColumn - 1, lastColumn + 1);
}

void FormulaEditing::syncShown(QRegion* dirty) {
    // Rows equal in text and attributes are skipped. For a changed row, first stops at the first
    // column where the text or the attribute differs, with a missing attribute counting as 0. The
    // dirty span runs from there to the end of the longer text and is at least one column wide.
    // "ab" becoming "axc" gives first 1 and last 3, so columns 2 and 3 are repainted.
    for (int r = 1; r <= TFedit::GridRows; ++r) {
        const TTextLine& now = fedit_.row(r);
        TTextLine& was = shown_.Rows[size_t(r - 1)];
        if (now.Text == was.Text && now.Attributes == was.Attributes) continue;
        const int common = int(std::min(now.Text.size(), was.Text.size()));
        int first = 0;
        while (first < common && now.Text[first] == was.Text[first] &&
               (first < int(now.Attributes.size()) ? now.Attributes[size_t(first)] : 0) ==
                   (first < int(was.Attributes.size()) ? was.Attributes[size_t(first)] : 0))
            ++first;
        const int last = int(std::max(now.Text.size(), was.Text.size()));
        *dirty += cellsRect(r, first + 1, std::max(last, first + 1));
        // shown_ takes the new row, so the next call compares against what was repainted.
        was = now;
    }
}

void FormulaEditing::paintGrid(QPainter& painter, const QRect& area) {
    if (!active_) return;
    const ProgramState& st = state();
    // CellsIn takes the area as left, top, right + 1, bottom + 1. The cell range is then widened
    // by four rows above, one row below and one column on each side, so glyphs that start outside
    // the area but reach into it are drawn too.
    TFText::Cells cells = shown_.CellsIn(
        {area.left(), area.top(), area.right() + 1, area.bottom() + 1}, st.ScaleX, st.ScaleY, 0, 0);
    cells.firstRow = int16_t(cells.firstRow - 4);
    cells.lastRow = int16_t(cells.lastRow + 1);
    cells.firstColumn = int16_t(cells.firstColumn - 1);
    cells.lastColumn = int16_t(cells.lastColumn + 1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    shown_.DrawCells(painter, screenContext(), cells, 0, 0);
}

QRect FormulaEditing::caretRect() const {
    if (!active_) return {};
    const ProgramState& st = state();
    return fedit_.caretRect(st.ScaleX, st.ScaleY).toQRect();
}

QRegion FormulaEditing::selectionRegion() const {
    QRegion region;
    if (!active_ || !fedit_.hasSelection()) return region;
    // The end column of the selection is exclusive: on the last row, the cells from its first
    // column up to the end column minus one are boxed. Earlier rows run to the end of their text
    // and span at least one cell, so an empty inner row still shows one selected cell.
    const auto [from, to] = fedit_.selection();
    for (int r = from.row; r <= to.row; ++r) {
        const int first = r == from.row ? from.column : 1;
        const int last =
            r == to.row ? to.column - 1 : std::max(first, int(fedit_.row(r).Text.size()));
        if (last >= first) region += cellBox(r, first, last);
    }
    return region;
}

void FormulaEditing::decorate(QPainter& painter, const QRect& area) {
    if (!active_) return;
    painter.save();
    painter.setClipRect(area);
    ruler_.draw(painter);
    // XOR with white inverts the pixels under the selection and the caret.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const QRect& r : selectionShown_)
        painter.fillRect(r, Qt::white);
    if (caretOn_) painter.fillRect(caretShown_, Qt::white);
    painter.restore();
}

void FormulaEditing::blink() {
    // Each timer tick flips the caret and repaints only its rect; decorate draws the caret while
    // caretOn_ is set.
    caretOn_ = !caretOn_;
    page_.update(caretShown_);
}

void FormulaEditing::keepCaretVisible() {
    // An empty caret, as outside formula mode, scrolls nothing. Otherwise the scroller keeps three
    // cells and three rows of margin around the caret's centre.
    const QRect caret = caretShown_;
    if (caret.isEmpty()) return;
    const ProgramState& st = state();
    const int cell = nearest(fedit_.CharWidth * st.ScaleX);
    const int row = nearest(fedit_.RowPitch * st.ScaleY);
    scroller_.ensureVisible(caret.center().x(), caret.center().y(), 3 * cell, 3 * row);
}

void FormulaEditing::afterChange() {
    // The changed cells are repainted at once. The old and the new caret and selection regions,
    // plus the ruler, are then queued together, so stale decorations are cleared.
    QRegion dirty;
    syncShown(&dirty);
    for (const QRect& r : dirty)
        page_.repaintArea(r);
    QRegion decorations = selectionShown_ + caretShown_;
    selectionShown_ = selectionRegion();
    caretShown_ = caretRect();
    caretOn_ = true;
    // Starting the running timer again restarts its interval, so after each change the caret stays
    // visible for a full phase.
    if (active_) caret_.start();
    decorations += selectionShown_ + caretShown_ + ruler_.pixelRect().adjusted(-1, 0, 1, 0);
    page_.update(decorations);
    keepCaretVisible();
    const int set = fedit_.chosenSet();
    // The set is reported as its function key, 0 meaning none: set 1 is F2 and set 7 is F8. A
    // signal goes out only when that key changes.
    const int fkey = set ? set + 1 : 0;
    if (fkey != reportedSet_) emit formulaSetChosen(reportedSet_ = fkey);
    emit stateChanged();
}

} // namespace papyrin
