#pragma once
// The part of an edited text that one key changed, so that the editing control repaints
// that and not the whole text: from the line above the first character the edit left to
// be laid out again, to the line below the last one when the lines after it stayed where
// they were, else to the end of the text. Taken in two steps around the layout that
// follows the edit.
#include <QRect>

namespace papyrin {

class ttext;

class EditDamage {
  public:
    // Before the text is laid out again after an edit.
    explicit EditDamage(const ttext& text);
    // After the layout: the rows of the control (pixels relative to the text's corner, at
    // scaleY pixels per cm) to repaint, as a part of whole; whole when it cannot tell.
    QRect changed(const ttext& text, double scaleY, const QRect& whole) const;

  private:
    int first_ = -1;     // first character of the lines left to be laid out, -1 none
    int last_ = -1;      // last one
    double nextTop_ = 0; // line top of the character after last_, before the layout
    double width_ = 0;   // the text's box before the layout
    double height_ = 0;
    int count_ = 0;
};

} // namespace papyrin
