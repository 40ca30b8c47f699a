/*
 * Paints into an RGB32 image through a painter that is made on first request and dropped whenever
 * the image must be read or replaced, or the canvas is destroyed. flush only hands the area on to
 * onFlush.
 */
#include "platform/image_canvas.h"

namespace papyrin {

ImageCanvas::ImageCanvas(QSize size) : image_(size, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    clip_ = {0, 0, size.width(), size.height()};
}

ImageCanvas::~ImageCanvas() {
    endPainting();
}

QPainter* ImageCanvas::painter() {
    if (!painter_ && !image_.isNull()) painter_ = std::make_unique<QPainter>(&image_);
    return painter_.get();
}

PixelRect ImageCanvas::clipArea() const {
    return clip_;
}

void ImageCanvas::flush(const PixelRect& area) {
    if (onFlush) onFlush(area);
}

void ImageCanvas::endPainting() {
    painter_.reset();
}

void ImageCanvas::resize(QSize size, bool clear) {
    // The painter still points at the old image, so it has to end before the image is replaced.
    endPainting();
    image_ = QImage(size, QImage::Format_RGB32);
    if (clear) image_.fill(Qt::white);
    clip_ = {0, 0, size.width(), size.height()};
}

} // namespace papyrin
