#pragma once
// What the in-place text editor does to the text it is bound to: caret movement and
// selection by keys, typing, deletion, clipboard transfer, attribute changes on the
// selection and a typed undo history. The widget (text/editor/schooledit) hands it keys,
// characters and pointer positions and paints what it reports changed; this part needs
// no widget, so it is tested as model code.
#include "text/char_with_attr.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace papyrin {

class ttext;

// Undo record kinds.
enum TextUndoKind : int32_t {
    UndoNothing = 0,
    UndoCollapse = 1,     // a navigation key collapsed a selection
    UndoReplaceTyped = 2, // typing or Backspace removed a selection
    UndoMove = 3,         // the caret moved
    UndoDelete = 4,       // deletion at the caret
    UndoBackspace = 5,
    UndoTyped = 6,       // characters typed
    UndoTypedSpace = 7,  // a space or a paragraph break typed
    UndoPasteOwn = 8,    // text objects pasted
    UndoPastePlain = 9,  // plain text pasted or the selection replaced
    UndoAttributes = 10, // an attribute change on the selection
};

struct TTextstackElement {
    int32_t CaretPos = 0;
    int32_t SelStart = 0;
    int32_t SelEnd = 0;
    int32_t Kind = UndoNothing;
    std::vector<TcharWithAttr> Chars;
    // Where removed characters go back (kinds 4 and 5, whose characters need not lie at
    // the selection start).
    int32_t At = 0;
    // How many characters the edit inserted at At (kinds 8 and 9), removed by undo.
    int32_t Inserted = 0;
};

// Keys held are KeyFlag bits.
class TextEditing {
  public:
    static constexpr int MaxRecords = 100;
    static constexpr int KeptRecords = 50;

    // Binds the text (null unbinds). A different text than before clears the undo
    // history: its records hold positions in the text they were made in.
    void Bind(ttext* object);
    ttext* Bound() const { return object_; }

    int32_t blkbegin() const;
    int32_t blkend() const;
    int32_t cpos() const;
    bool HasSelection() const { return blkbegin() < blkend(); }

    // A key went down (a Qt key code). False when the key was not the editor's.
    bool KeyDown(int key, uint8_t keys);
    // A typed Windows-1252 character (13 is Return).
    void KeyPress(uint8_t ch);
    // Committed text of a keyboard or an input method: typed character by character,
    // in the Symbol face where it has the character. Returns what was left out.
    QString TypeText(const QString& text);
    void DeleteAtCaret();

    // Clipboard.
    void Copy();
    void Cut();
    // Own-format text first, else plain text; returns what was left out.
    QString Paste();
    // Replaces the selection by Windows-1252 text (line feeds dropped).
    void SetSelText(const QByteArray& text);
    // Replaces the selection by Unicode text mapped as typed text is; returns what was
    // left out.
    QString SetSelUnicode(const QString& text);
    QByteArray SelText() const;
    void SelectAll();

    void ApplyAttribute(uint8_t kind);
    // Makes the selected characters a gap, or ordinary characters again when all of them
    // are one already; one undo step.
    void ToggleGap();
    bool SelectionIsGap() const;
    void Undo();
    bool CanUndo() const { return !stack_.empty(); }
    const std::vector<TTextstackElement>& Stack() const { return stack_; }

    // The pointer: the caret to a character index; extending keeps the selection's
    // other end.
    void PointerDown(int index);
    void PointerDrag(int index);

    bool WantReturns = true;
    bool ReadOnly = false;
    bool DeleteKey = false; // the Delete key deletes (else it is the window's command)
    // Ctrl is held: typed characters are shortcuts, not text.
    bool CtrlHeld = false;

    // The text changed (refit and repaint); the selection or caret moved (repaint);
    // the history changed (the undo button).
    std::function<void()> onTextChanged;
    std::function<void()> onSelectionChanged;
    std::function<void()> onUndoChanged;
    // The attributes at the caret were published: the tool bar shows them.
    std::function<void()> onAttributesChanged;

  private:
    int count() const;
    void setSelection(int32_t begin, int32_t end, int32_t caret);
    TTextstackElement& push(int32_t kind);
    TTextstackElement record(int32_t kind) const;
    std::vector<TcharWithAttr> removeRange(int from, int to);
    void insertRange(int at, const std::vector<TcharWithAttr>& chars);
    void insertTyped(const TcharWithAttr& c);
    void replaceSelection(int32_t kind, const std::vector<TcharWithAttr>& chars);
    void removeSelectionFor(int32_t kind);
    bool moveKey(int key, bool ctrl);
    void extendSelection(int32_t anchor, bool extend);
    void undoRecord(TTextstackElement& r);
    void textChanged();
    void selectionChanged();
    void publish();
    TcharWithAttr typedChar(uint8_t ch, bool symbol) const;

    ttext* object_ = nullptr;
    std::vector<TTextstackElement> stack_;
    int pressed_ = 0; // where the pointer went down
};

// Word separators of Ctrl+Left and Ctrl+Right.
bool isWordSeparator(uint8_t ch);

} // namespace papyrin
