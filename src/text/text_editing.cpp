/*
 * Binds an editing control to one text object and turns keys, typed characters, clipboard actions
 * and the pointer into changes of its characters and of its SelStart, SelEnd and CaretPos fields.
 * Each edit first pushes a history record, or extends the last one, and then changes the
 * characters through removeRange and insertRange, so Undo can pop the last record and reverse it
 * with the same two helpers. The operations that act on the bound object return early while
 * object_ is null. The owner learns about changes through the onTextChanged, onSelectionChanged,
 * onUndoChanged and onAttributesChanged callbacks, each called only when set.
 */
#include "text/text_editing.h"

#include "document/object_clipboard.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/clipboard.h"
#include "platform/key_flags.h"
#include "platform/windows1252.h"
#include "text/char_mapping.h"
#include "text/text.h"

#include <algorithm>

namespace papyrin {

// Line ends, the space and the listed punctuation; Ctrl+Left and Ctrl+Right skip runs of these and
// runs of the other characters.
bool isWordSeparator(uint8_t ch) {
    return QByteArray("\n\r !\"%&(),.:;?").contains(char(ch));
}

namespace {

// These keys pass through a selection without replacing it, and with Shift they extend it from the
// caret's old place.
bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Ctrl with these letters is a command of the window.
bool isWindowShortcut(int key) {
    // KeyDown returns false for Ctrl with these letters, so the window gets them; below Key_Z the
    // key code is the letter's own character code.
    return key >= Qt::Key_A && key <= Qt::Key_Z && QByteArray("ACFKRUVXZ").contains(char(key));
}

} // namespace

// ---- Binding and selection -------------------------------------------------------------

void TextEditing::Bind(ttext* object) {
    // Records hold indices into the old object's characters, so binding another object drops the
    // history; the owner is told only when something was dropped.
    if (object != object_ && !stack_.empty()) {
        stack_.clear();
        if (onUndoChanged) onUndoChanged();
    }
    // The old flag is cleared before the new one is set, so binding the same object again leaves
    // its flag true.
    if (object_) object_->Editing = false;
    object_ = object;
    if (object_) object_->Editing = true;
}

// The accessors give 0 while nothing is bound, so callers can use them without checking.
int32_t TextEditing::blkbegin() const {
    return object_ ? object_->SelStart : 0;
}

int32_t TextEditing::blkend() const {
    return object_ ? object_->SelEnd : 0;
}

int32_t TextEditing::cpos() const {
    return object_ ? object_->CaretPos : 0;
}

int TextEditing::count() const {
    return object_ ? static_cast<int>(object_->Chars.size()) : 0;
}

// End is clamped into [begin, n], so it never precedes begin; the caret is clamped on its own.
// With n = 5, (7, 2, 9) gives 5, 5, 5.
void TextEditing::setSelection(int32_t begin, int32_t end, int32_t caret) {
    const int n = count();
    object_->SelStart = std::clamp(begin, 0, n);
    object_->SelEnd = std::clamp(end, object_->SelStart, n);
    object_->CaretPos = std::clamp(caret, 0, n);
}

void TextEditing::textChanged() {
    if (onTextChanged) onTextChanged();
}

void TextEditing::selectionChanged() {
    if (onSelectionChanged) onSelectionChanged();
}

void TextEditing::publish() {
    object_->Selected();
    if (onAttributesChanged) onAttributesChanged();
}

// ---- The history -----------------------------------------------------------------------

TTextstackElement TextEditing::record(int32_t kind) const {
    // A snapshot of the caret and the selection; At starts at the selection start and is moved
    // later by backspace runs.
    TTextstackElement r;
    r.Kind = kind;
    r.CaretPos = cpos();
    r.SelStart = blkbegin();
    r.SelEnd = blkend();
    r.At = r.SelStart;
    return r;
}

TTextstackElement& TextEditing::push(int32_t kind) {
    // Trimming happens before a push, so the history holds at most 101 records.
    if (static_cast<int>(stack_.size()) > MaxRecords)
        stack_.erase(stack_.begin(), stack_.end() - KeptRecords);
    // The returned reference is only good until the next push, because push_back may reallocate
    // the vector.
    stack_.push_back(record(kind));
    if (onUndoChanged) onUndoChanged();
    return stack_.back();
}

// Both ends are clamped, so from = 3, to = 1 removes nothing; the removed characters are returned
// for the undo record.
std::vector<TcharWithAttr> TextEditing::removeRange(int from, int to) {
    auto& chars = object_->Chars;
    from = std::clamp(from, 0, count());
    to = std::clamp(to, from, count());
    std::vector<TcharWithAttr> gone(chars.begin() + from, chars.begin() + to);
    if (from == to) return gone;
    chars.erase(chars.begin() + from, chars.begin() + to);
    // The line that held the range, joined with the one after it.
    const int at = std::max(0, std::min(from, count() - 1));
    object_->ClearCaches(at, at);
    // Re-wraps only when FixedSize is 0, and not for an empty text.
    if (!chars.empty() && object_->FixedSize == 0) object_->RelayoutAround(at);
    // Only a removed quote turns the quotes after it.
    if (std::any_of(gone.begin(), gone.end(), [](const TcharWithAttr& c) { return c.Ch == 34; }))
        object_->ApplySubstitution(from, -1);
    return gone;
}

// The inserted characters come from a record or the clipboard, so their soft breaks and cached
// layout no longer apply; quotes are redone from at to the end, since an inserted quote turns
// those after it.
void TextEditing::insertRange(int at, const std::vector<TcharWithAttr>& chars) {
    at = std::clamp(at, 0, count());
    auto& list = object_->Chars;
    list.insert(list.begin() + at, chars.begin(), chars.end());
    for (auto it = list.begin() + at; it != list.begin() + at + static_cast<int>(chars.size());
         ++it) {
        it->SoftBreak = false;
        it->Cache.Valid = false;
    }
    object_->ClearCaches(at, at + static_cast<int>(chars.size()));
    if (object_->FixedSize == 0) object_->Relayout();
    object_->ApplySubstitution(at, -1);
}

// The start is read before the push; the record keeps the removed characters, and undo inserts
// them again at its At, the selection start.
void TextEditing::removeSelectionFor(int32_t kind) {
    const int begin = blkbegin();
    TTextstackElement& r = push(kind);
    r.Chars = removeRange(begin, blkend());
    setSelection(begin, begin, begin);
}

void TextEditing::Undo() {
    if (!object_ || stack_.empty()) return;
    // The record is taken off before it is reversed, so the insertions and removals of undoRecord
    // do not touch it.
    TTextstackElement r = std::move(stack_.back());
    stack_.pop_back();
    undoRecord(r);
    // All caches are cleared, because an attribute record changes characters without clearing
    // them.
    object_->ClearCaches();
    if (onUndoChanged) onUndoChanged();
    textChanged();
    if (r.Kind == UndoAttributes) publish();
}

// Moves and collapses only restore the caret and selection at the end; typed runs remove
// SelStart..SelEnd and return with the caret at the run's start; pastes remove the Inserted
// characters before putting back the replaced ones.
void TextEditing::undoRecord(TTextstackElement& r) {
    switch (r.Kind) {
    case UndoCollapse:
    case UndoMove:
        break;
    case UndoReplaceTyped:
    case UndoDelete:
    case UndoBackspace:
        insertRange(r.At, r.Chars);
        break;
    case UndoTyped:
    case UndoTypedSpace:
        removeRange(r.SelStart, r.SelEnd);
        setSelection(r.SelStart, r.SelStart, r.SelStart);
        return;
    case UndoPasteOwn:
    case UndoPastePlain:
        removeRange(r.At, r.At + r.Inserted);
        insertRange(r.At, r.Chars);
        break;
    case UndoAttributes:
        // Saved attributes are written back one by one, stopping at the end of the text.
        for (size_t i = 0; i < r.Chars.size() && r.SelStart + int(i) < count(); ++i) {
            TcharWithAttr& c = object_->Chars[size_t(r.SelStart) + i];
            const TcharWithAttr& saved = r.Chars[i];
            c.Size = saved.Size;
            c.Outline = saved.Outline;
            c.Shift = saved.Shift;
            c.CharFont = saved.CharFont;
            c.Glyph = saved.Glyph;
            c.Glyph2 = saved.Glyph2;
            c.Gap = saved.Gap;
        }
        break;
    default:
        return;
    }
    setSelection(r.SelStart, r.SelEnd, r.CaretPos);
}

// ---- Keys ------------------------------------------------------------------------------

bool TextEditing::KeyDown(int key, uint8_t keys) {
    // True when the key was used here; false leaves it to the caller.
    if (ReadOnly || !object_ || isModifierKey(key)) return false;
    if ((keys & CtrlKey) && isWindowShortcut(key)) return false;
    const bool navigation = isNavigationKey(key);
    const bool shift = keys & ShiftKey;
    // The caret before the key; extendSelection uses it to tell which end of the selection moves.
    const int32_t anchor = cpos();
    if (HasSelection() && !navigation) {
        // Only keys that edit replace the selection; a function key loses nothing.
        if (key != Qt::Key_Backspace && !(key == Qt::Key_Delete && DeleteKey)) return false;
        // The selection goes as one record, and the key does nothing else, so Backspace on a
        // selection does not also delete the character before it.
        removeSelectionFor(UndoReplaceTyped);
        textChanged();
        return true;
    }
    // Navigation without Shift collapses the selection as an UndoCollapse record, so Undo brings
    // the selection back.
    if (HasSelection() && navigation && !shift) {
        push(UndoCollapse);
        setSelection(blkbegin(), blkbegin(), cpos());
    }
    if (!HasSelection()) {
        const int32_t end = std::min(blkend(), count());
        // The caret is put at the selection end, clamped to the text; after a collapse that is the
        // old selection start.
        setSelection(end, end, end);
    }
    const bool handled = moveKey(key, keys & CtrlKey);
    // A key that neither moved nor edited (a letter, whose character comes next) leaves
    // the tool bar as it is: typing stays cheap.
    if (!handled && !navigation) return false;
    // With Shift the selection grows or shrinks toward the caret; otherwise everything collapses
    // at the caret.
    if (navigation && shift)
        extendSelection(anchor, true);
    else
        setSelection(cpos(), cpos(), cpos());
    selectionChanged();
    publish();
    return handled || navigation;
}

// The key itself, after the selection was dealt with. True when it edited or moved.
bool TextEditing::moveKey(int key, bool ctrl) {
    const auto& chars = object_->Chars;
    const int n = count();
    int caret = cpos();
    // endsLine marks the last character of a line; lineStart walks back to just after the previous
    // line end, lineLength counts up to the next one.
    auto endsLine = [&](int i) { return chars[size_t(i)].endsLine(); };
    auto lineStart = [&](int i) {
        while (i > 0 && !endsLine(i - 1))
            --i;
        return i;
    };
    auto lineLength = [&](int start) {
        int i = start;
        while (i < n && !endsLine(i))
            ++i;
        return i - start;
    };
    auto separator = [&](int i) { return isWordSeparator(chars[size_t(i)].Ch); };
    auto moveTo = [&](int target) {
        // A series of moves shares one UndoMove record, so Undo returns the caret to where the
        // first move started.
        if (stack_.empty() || stack_.back().Kind != UndoMove) push(UndoMove);
        object_->CaretPos = std::clamp(target, 0, n);
        return true;
    };
    switch (key) {
    case Qt::Key_Backspace: {
        if (caret == 0) return false;
        TTextstackElement* r = stack_.empty() ? nullptr : &stack_.back();
        // A run of backspaces extends one record while the caret stays where the last one left it;
        // each character is put in front, so with the caret at 5, two presses give At 3 and the
        // characters 3 and 4 in order.
        if (!r || r->Kind != UndoBackspace || r->At != caret) r = &push(UndoBackspace);
        r->Chars.insert(r->Chars.begin(), chars[size_t(caret - 1)]);
        r->At = caret - 1;
        object_->DeleteChar(caret - 1);
        object_->CaretPos = caret - 1;
        textChanged();
        return true;
    }
    case Qt::Key_Delete:
        // Only with the DeleteKey option set, and never past the last character.
        if (!DeleteKey || caret >= n) return false;
        DeleteAtCaret();
        return true;
    case Qt::Key_End:
        if (ctrl) return moveTo(n);
        // End stops on the line's ending character, before it.
        while (caret < n && !endsLine(caret))
            ++caret;
        return moveTo(caret);
    case Qt::Key_Home:
        return moveTo(ctrl ? 0 : lineStart(caret));
    case Qt::Key_Left:
        if (caret == 0) return false;
        if (!ctrl) return moveTo(caret - 1);
        // Skips the separators, then the word: in "ab cd" with the caret at 5, it lands at 3, the
        // start of "cd".
        while (caret > 0 && separator(caret - 1))
            --caret;
        while (caret > 0 && !separator(caret - 1))
            --caret;
        return moveTo(caret);
    case Qt::Key_Right:
        if (caret >= n) return false;
        if (!ctrl) return moveTo(caret + 1);
        // Skips the rest of the word, then the separators, landing at the start of the next word.
        while (caret < n && !separator(caret))
            ++caret;
        while (caret < n && separator(caret))
            ++caret;
        return moveTo(caret);
    case Qt::Key_Up: {
        // Keeps the column, clamped to the previous line's length: column 5 over a line of 2 lands
        // at column 2; on the first line the caret stays.
        const int s = lineStart(caret);
        if (s == 0) return moveTo(caret);
        const int p = lineStart(s - 1);
        return moveTo(p + std::min(caret - s, lineLength(p)));
    }
    case Qt::Key_Down: {
        const int s = lineStart(caret);
        // The next line starts after this line's ending character; past the count there is no
        // further line.
        const int next = s + lineLength(s) + 1;
        if (next > n) return moveTo(caret);
        return moveTo(next + std::min(caret - s, lineLength(next)));
    }
    default:
        return false;
    }
}

// Outside the selection the caret pushes the nearer end; inside it the end the caret moved away
// from follows it: for 2..8 with the anchor at 2, Shift+Right gives 3..8.
void TextEditing::extendSelection(int32_t anchor, bool extend) {
    const int32_t caret = cpos();
    if (!extend) {
        setSelection(caret, caret, caret);
        return;
    }
    int32_t b = blkbegin(), e = blkend();
    if (caret < b)
        b = caret;
    else if (caret > e)
        e = caret;
    else if (anchor < caret)
        b = caret;
    else if (caret < anchor)
        e = caret;
    setSelection(b, std::max(b, e), caret);
}

// ---- Typing ----------------------------------------------------------------------------

TcharWithAttr TextEditing::typedChar(uint8_t ch, bool symbol) const {
    // The face is the default face, the Symbol face for mapped symbols; a character gets its own
    // CharFont only when colour, face or style differ from the object's.
    const TextDefaults& d = state().Text;
    TcharWithAttr c = newCharacter(ch);
    QByteArray face = d.FontName;
    // Text that arrives as Unicode names its characters: a letter stays a letter even
    // after a Symbol-face character set the face at the caret.
    if (symbol)
        face = SymbolFace;
    else if (face == SymbolFace && object_->FontName != SymbolFace)
        face = object_->FontName;
    if (d.Color != object_->PenColor || face != object_->FontName ||
        object_->FontStyle != d.FontStyle)
        c.CharFont = TextCharFont{d.Color, d.FontStyle, face};
    return c;
}

void TextEditing::insertTyped(const TcharWithAttr& c) {
    if (HasSelection()) removeSelectionFor(UndoReplaceTyped);
    // Returns and spaces are a kind of their own, so a word and the spaces after it undo as
    // separate steps.
    const int32_t kind = c.Ch == 13 || c.Ch == 32 ? UndoTypedSpace : UndoTyped;
    const int32_t caret = std::min(cpos(), count());
    TTextstackElement* r = stack_.empty() ? nullptr : &stack_.back();
    // Consecutive typing is one step; a jump of the caret in between (by the pointer,
    // which records nothing) starts a new one.
    if (!r || r->Kind != kind || r->SelEnd != caret) {
        setSelection(caret, caret, caret);
        r = &push(kind);
        r->SelStart = caret;
    }
    r->SelEnd = caret + 1;
    // Typed inside a gap, the character belongs to it.
    const auto& chars = object_->Chars;
    TcharWithAttr typed = c;
    // A character joins a gap only when both neighbours belong to gap characters, and a return
    // never does.
    typed.Gap = c.Ch != 13 && caret > 0 && caret < count() && chars[size_t(caret - 1)].Gap &&
                chars[size_t(caret)].Gap;
    object_->InsertChar(caret, typed);
    setSelection(caret + 1, caret + 1, caret + 1);
}

void TextEditing::KeyPress(uint8_t ch) {
    // With Ctrl held only character 128 gets through, the one TypeText lets through as U+20AC.
    if (CtrlHeld && ch != 128) return;
    // A return is typed only with WantReturns; other control characters are dropped.
    if ((!WantReturns && ch == 13) || ReadOnly || (ch < 32 && ch != 13) || !object_) return;
    TcharWithAttr c = newCharacter(ch);
    const TextDefaults& d = state().Text;
    if (d.Color != object_->PenColor || d.FontName != object_->FontName ||
        object_->FontStyle != d.FontStyle)
        c.CharFont = TextCharFont{d.Color, d.FontStyle, d.FontName};
    insertTyped(c);
    textChanged();
}

QString TextEditing::TypeText(const QString& text) {
    // Returns the characters mapUnicode could not map; textChanged is called once for the whole
    // string.
    if (ReadOnly || !object_ || (CtrlHeld && text != QString(QChar(0x20AC)))) return {};
    const MappedText mapped = mapUnicode(text);
    for (const MappedChar& m : mapped.chars) {
        if (m.code == 13 && !WantReturns) continue;
        insertTyped(typedChar(m.code, m.symbol));
    }
    if (!mapped.chars.empty()) textChanged();
    return mapped.leftOut;
}

void TextEditing::DeleteAtCaret() {
    if (!object_ || ReadOnly) return;
    if (HasSelection()) {
        removeSelectionFor(UndoReplaceTyped);
    } else {
        const int caret = std::min(cpos(), count());
        if (caret >= count()) return;
        TTextstackElement* r = stack_.empty() ? nullptr : &stack_.back();
        // A run of deletes at the same caret extends one record, appending each character so the
        // text order is kept while At stays.
        if (!r || r->Kind != UndoDelete || r->At != caret) r = &push(UndoDelete);
        r->Chars.push_back(object_->Chars[size_t(caret)]);
        object_->DeleteChar(caret);
        setSelection(caret, caret, caret);
    }
    textChanged();
    publish();
}

// ---- Clipboard -------------------------------------------------------------------------

QByteArray TextEditing::SelText() const {
    QByteArray out;
    if (!object_) return out;
    for (int i = blkbegin(); i < std::min(blkend(), count()); ++i) {
        const uint8_t ch = object_->Chars[size_t(i)].Ch;
        out.append(char(ch));
        // A return is written as CR LF.
        if (ch == 13) out.append('\n');
    }
    return out;
}

void TextEditing::Copy() {
    if (!object_ || !HasSelection()) return;
    // A new ttext takes the current text attributes, so publishing first gives the copy the
    // object's font, size and colours.
    object_->PublishAttributes();
    ttext copy;
    copy.Chars.assign(object_->Chars.begin() + blkbegin(),
                      object_->Chars.begin() + std::min(blkend(), count()));
    // The copy is laid out, fitted and measured before it is turned into a clipboard record.
    copy.ClearCaches();
    copy.FitBox();
    copy.UpdatePixels();
    std::optional<ClipboardContent> content = objectClipboardContent(copy);
    // Without an object record the clipboard still gets the plain text.
    if (!content) content = ClipboardContent{};
    content->text = fromWindows1252(SelText());
    putOnClipboard(*content);
}

void TextEditing::Cut() {
    if (!object_ || !HasSelection()) return;
    Copy();
    // Replacing with nothing records an UndoPastePlain, so Undo puts the cut text back.
    SetSelText({});
}

// One record holds the replaced characters and the inserted count; replacing 2..5 with 4
// characters leaves the selection at 2..6.
void TextEditing::replaceSelection(int32_t kind, const std::vector<TcharWithAttr>& chars) {
    const int begin = blkbegin();
    TTextstackElement& r = push(kind);
    r.Chars = removeRange(begin, blkend());
    r.Inserted = static_cast<int32_t>(chars.size());
    insertRange(begin, chars);
    const int end = begin + r.Inserted;
    setSelection(begin, end, end);
    textChanged();
}

void TextEditing::SetSelText(const QByteArray& text) {
    if (!object_) return;
    std::vector<TcharWithAttr> chars;
    chars.reserve(size_t(text.size()));
    for (char byte : text) {
        const uint8_t b = uint8_t(byte);
        // LF is dropped, so CR LF becomes one return; other control characters are dropped too,
        // and each character takes the object's font size.
        if (b == 10 || (b < 32 && b != 13)) continue;
        TcharWithAttr c = newCharacter(b);
        c.Size = object_->FontSize;
        chars.push_back(c);
    }
    replaceSelection(UndoPastePlain, chars);
}

QString TextEditing::SetSelUnicode(const QString& text) {
    if (!object_) return {};
    const MappedText mapped = mapUnicode(text);
    std::vector<TcharWithAttr> chars;
    chars.reserve(mapped.chars.size());
    for (const MappedChar& m : mapped.chars) {
        TcharWithAttr c = newCharacter(m.code);
        c.Size = object_->FontSize;
        // Symbol characters get the Symbol face with the object's colour and style.
        if (m.symbol) c.CharFont = TextCharFont{object_->PenColor, object_->FontStyle, SymbolFace};
        chars.push_back(c);
    }
    replaceSelection(UndoPastePlain, chars);
    return mapped.leftOut;
}

QString TextEditing::Paste() {
    if (!object_ || ReadOnly) return {};
    const QByteArray record = clipboardRecord();
    // A text copied as an object may carry its solution mark in the code's top bit.
    if (!record.isEmpty() && (uint8_t(record[0]) & ~SolutionCodeBit) == ttext::Code) {
        try {
            MemoryStream s(record);
            const uint8_t code = s.readByte();
            // A pasted text object keeps the attributes of its characters.
            std::unique_ptr<Tsimple> read = ObjectFactory(s, code);
            if (auto* text = dynamic_cast<ttext*>(read.get())) {
                replaceSelection(UndoPasteOwn, text->Chars);
                return {};
            }
        } catch (const ReadError&) {
            // A damaged record pastes as the plain text beside it, if any.
        }
    }
    const QString plain = clipboardText();
    // Otherwise the clipboard text is pasted as Unicode, and the characters left out are returned.
    return plain.isEmpty() ? QString() : SetSelUnicode(plain);
}

void TextEditing::SelectAll() {
    if (!object_) return;
    setSelection(0, count(), count());
    selectionChanged();
}

void TextEditing::ApplyAttribute(uint8_t kind) {
    if (!object_) return;
    // The characters are saved before ApplyDefault changes them, so Undo can restore their
    // attributes.
    setSelection(blkbegin(), std::min(blkend(), count()), cpos());
    TTextstackElement& r = push(UndoAttributes);
    r.Chars.assign(object_->Chars.begin() + blkbegin(), object_->Chars.begin() + blkend());
    object_->ApplyDefault(kind);
    textChanged();
}

void TextEditing::ToggleGap() {
    if (!object_ || !HasSelection()) return;
    setSelection(blkbegin(), std::min(blkend(), count()), cpos());
    TTextstackElement& r = push(UndoAttributes);
    const auto from = object_->Chars.begin() + blkbegin(), to = object_->Chars.begin() + blkend();
    r.Chars.assign(from, to);
    // If every selected character is already a gap they all stop being one; otherwise all become
    // gap characters.
    const bool gap = !std::all_of(from, to, [](const TcharWithAttr& c) { return c.Gap; });
    std::for_each(from, to, [gap](TcharWithAttr& c) { c.Gap = gap; });
    textChanged();
}

bool TextEditing::SelectionIsGap() const {
    if (!object_ || !HasSelection()) return false;
    const auto from = object_->Chars.begin() + blkbegin();
    const auto to = object_->Chars.begin() + std::min(blkend(), count());
    return std::all_of(from, to, [](const TcharWithAttr& c) { return c.Gap; });
}

// ---- The pointer -----------------------------------------------------------------------

void TextEditing::PointerDown(int index) {
    if (!object_) return;
    // The pressed character stays as the fixed end for dragging; no record is pushed, so typing
    // after a click starts a new undo step.
    pressed_ = std::clamp(index, 0, count());
    setSelection(pressed_, pressed_, pressed_);
    selectionChanged();
}

void TextEditing::PointerDrag(int index) {
    if (!object_) return;
    // The selection spans from the pressed character to the pointer, on either side.
    index = std::clamp(index, 0, count());
    setSelection(std::min(pressed_, index), std::max(pressed_, index), index);
    selectionChanged();
}

} // namespace papyrin
