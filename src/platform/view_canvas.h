#pragma once
// What model code may do with the page view: paint on the page image, have areas
// refreshed on screen, show the status line and the wait cursor. Absent in batch use.
#include "objects/pixel_rect.h"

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

// Shows the wait cursor for the lifetime of the object, when there is a view.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void setStatusText(const QString& text);

// Shows a text in the status line for its lifetime.
class StatusText {
public:
    explicit StatusText(const QString& text) { setStatusText(text); }
    ~StatusText() { setStatusText(QString()); }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;
};

} // namespace papyrin
