#pragma once
// A view canvas over a page image in memory: what the page view paints on, and what
// tests paint on without a window.
#include "platform/view_canvas.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace papyrin {

class ImageCanvas : public ViewCanvas {
  public:
    explicit ImageCanvas(QSize size);
    ~ImageCanvas() override;

    QPainter* painter() override;
    PixelRect clipArea() const override;
    void flush(const PixelRect& area) override;
    void setStatusText(const QString& text) override { statusText = text; }
    void setWaitCursor(bool on) override { waitCursorDepth += on ? 1 : -1; }

    QImage& image() { return image_; }
    // Ends painting so that the image can be read or resized.
    void endPainting();
    // A new image of that size; white unless clear is false (for a caller that paints
    // every pixel before it is shown, so that a large image is not written twice).
    void resize(QSize size, bool clear = true);
    void setClipArea(const PixelRect& area) { clip_ = area; }

    QString statusText;
    int waitCursorDepth = 0;
    std::function<void(const PixelRect&)> onFlush; // the widget shows the area

  private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    PixelRect clip_;
};

} // namespace papyrin
