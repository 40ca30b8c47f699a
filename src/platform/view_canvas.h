#pragma once
// What model code may do with the page view: paint on the page image, have areas
// refreshed on screen, show the status line and the wait cursor. Absent in batch use.
// Model code reaches the view through the program state (see document/view_feedback.h).
#include "platform/pixel_rect.h"

#include <QString>

class QPainter;

namespace papyrin {

class ViewCanvas {
  public:
    virtual ~ViewCanvas() = default;
    // A painter on the page image (pixel coordinates of the page), valid until the next
    // call of flush(); null when the image cannot be painted on.
    virtual QPainter* painter() = 0;
    // The visible part of the page image.
    virtual PixelRect clipArea() const = 0;
    // Shows what was painted in the given area on the screen.
    virtual void flush(const PixelRect& area) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setWaitCursor(bool on) = 0;
};

} // namespace papyrin
