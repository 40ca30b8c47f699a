#pragma once
// The margin frame as the page shows it on the screen and on paper: the dotted frame and
// the grid on the screen, and the header and footer lines of the document on the screen,
// on the printer and in PDF files. Pictures of a page leave all of it out.
#include "shapes/rechteck.h"

#include <QByteArray>

#include <memory>

namespace papyrin {

class ttext;

class TPageFrame : public trandrect {
  public:
    // The number that replaces "#" in the header and footer; 0 counts the current page's
    // place in the document.
    int PageNumber = 0;

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;

    // One line of the header (footer false) or footer, laid out in the header and footer
    // text attributes and placed on the frame: null for an empty string. Which of the
    // three places: 0 left, 1 centre, 2 right.
    std::unique_ptr<ttext> HeaderFooterLine(const QByteArray& text, int place, bool footer) const;

  private:
    void DrawHeaderFooter(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const;
    int ShownPageNumber() const;
};

} // namespace papyrin
