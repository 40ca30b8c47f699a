#pragma once
// The part of an edited text that one key changed, so that the editing control repaints
// that and not the whole text: from the line above the first character the edit left to
// be laid out again, to the line below the last one when the lines after it stayed where
// they were, else to the end of the text. When the lines after it only moved up or down
// (a paragraph gained or lost a line), their pixels are moved instead of painted again,
// and only the lines whose rounding to pixels moves them by another number of rows are
// painted. Taken in two steps around the layout that follows the edit.
#include <QRect>
#include <QRegion>

#include <cstdint>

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
    // Before the text is laid out again after an edit.
    explicit EditDamage(const ttext& text);
    // After the layout: the rows of the control (at scaleY pixels per cm) to repaint, as a
    // part of whole; whole when it cannot tell.
    QRect changed(const ttext& text, double scaleY, const QRect& whole) const;
    // After the layout, for a control of which the part `visible` shows: what to move and
    // what to paint.
    EditRepaint repaint(const ttext& text, const RenderContext& rc, const QRect& whole,
                        const QRect& visible) const;

  private:
    bool move(const ttext& text, const RenderContext& rc, const QRect& whole, const QRect& visible,
              EditRepaint& out) const;

    int first_ = -1;     // first character of the lines left to be laid out, -1 none
    int last_ = -1;      // last one
    double nextTop_ = 0; // line top of the character after last_, before the layout
    double lastTop_ = 0; // and of last_
    double width_ = 0;   // the text's box before the layout
    double height_ = 0;
    int count_ = 0;
    uint64_t layouts_ = 0; // the text's layouts before
};

} // namespace papyrin
