#pragma once
// The part of an edited text that one key changed, so that the editing control repaints
// that and not the whole text. What the control showed of each line in view is noted
// before the key; after the key and the layout that follows it, the lines that look
// different or stand elsewhere are painted anew, where they were and where they are.
// When the lines after the changed ones only moved up or down (a paragraph gained or lost
// a line), their pixels are moved instead, and only the lines that rounding to pixels
// moves by another number of rows are painted. Without that note, or for texts whose
// lines cannot be found by their tops: from the line above the first character the edit
// left to be laid out again, to the line below the last one when the lines after it
// stayed where they were, else to the end of the text.
#include <QByteArray>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace papyrin {

class ttext;
struct RenderContext;

// How the control brings its pixels up to date: first the rows `moved` move by dy (none
// when empty), then `paint` is painted anew. Pixels relative to the text's corner.
struct EditRepaint {
    QRect moved;
    int dy = 0;
    QRegion paint;
};

class EditDamage {
  public:
    // Before the key: what the control shows of the text drawn for rc in the rows `visible`.
    EditDamage(const ttext& text, const RenderContext& rc, const QRect& visible);
    // After the edit, before the layout that follows it (the constructor without a note
    // of what was shown).
    explicit EditDamage(const ttext& text);
    void edited(const ttext& text);
    // After the layout: the rows of the control (at scaleY pixels per cm) to repaint, as a
    // part of whole, told from the characters left to be laid out; whole when it cannot
    // tell.
    QRect changed(const ttext& text, double scaleY, const QRect& whole) const;
    // After the layout, for a control of which the part `visible` shows: what to move and
    // what to paint.
    EditRepaint repaint(const ttext& text, const RenderContext& rc, const QRect& whole,
                        const QRect& visible) const;

  private:
    // A line as the control showed it.
    struct Shown {
        int from = 0; // its first character
        double top = 0;
        QByteArray key;
        int32_t inkTop = 0, inkEnd = 0;
    };
    bool compare(const ttext& text, const RenderContext& rc, const QRect& whole,
                 const QRect& visible, EditRepaint& out) const;
    const Shown* shownLine(int from) const;

    // The lines in view that a key may change: from the line before the caret's to the
    // end of the paragraph after the caret's (a deleted paragraph break joins it).
    std::vector<Shown> shown_;
    bool noted_ = false; // shown_ holds what was shown
    int notedFrom_ = 0;  // the characters whose lines shown_ holds
    int notedTo_ = -1;
    int notedCount_ = 0; // characters before the key
    int first_ = -1;     // first character of the lines left to be laid out, -1 none
    int last_ = -1;      // last one
    double nextTop_ = 0; // line top of the character after last_, before the layout
    double width_ = 0;   // the text's box before the layout
    double height_ = 0;
    int count_ = 0;
    uint64_t layouts_ = 0; // the text's layouts before
};

} // namespace papyrin
