#pragma once
// Enhanced metafiles: conversion to SVG, natural size, and cached drawing.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSvgRenderer>

#include <list>
#include <memory>
#include <mutex>
#include <optional>

class QPainter;

namespace papyrin {

// True when the bytes start like an enhanced metafile (EMR_HEADER record with its signature).
bool looksLikeEmf(const QByteArray& bytes);

// The metafile's frame (the picture's size on paper) in 0.01 mm, from its header; nothing when
// the header is missing or the frame is empty or absurd.
std::optional<QSize> emfFrameSize(const QByteArray& bytes);

// Converts metafile bytes into an SVG document; nothing when the converter refuses them.
std::optional<QByteArray> emfToSvg(const QByteArray& bytes);

// The stand-in drawn for a metafile that cannot be shown: a light grey box with a cross.
void drawPicturePlaceholder(QPainter& painter, const QRectF& target);

// Draws one metafile. The conversion happens once, on first use; rasterised copies are kept
// for the last few pixel sizes so that repainting the page does not convert or render again.
// Several threads may draw one metafile; they take turns.
class EmfRenderer {
  public:
    explicit EmfRenderer(QByteArray emfBytes);

    // False when the metafile could not be converted; drawing then shows the placeholder.
    bool isValid() const;

    // The metafile rendered into a transparent image of exactly this size (placeholder when
    // invalid; a null image for an empty or oversized size).
    QImage image(QSize pixelSize) const;

    // Draws the metafile stretched into target. On raster devices the rendering is cached by
    // device pixel size; printers and vector devices get the vector drawing.
    void draw(QPainter& painter, const QRectF& target) const;

  private:
    // Each called with guard_ held.
    void ensureConverted() const;
    QImage renderImage(QSize pixelSize) const;
    QImage cachedImage(QSize pixelSize) const;

    QByteArray bytes_;
    mutable bool converted_ = false;
    mutable std::unique_ptr<QSvgRenderer> svg_;
    mutable std::list<QImage> cache_; // most recently used first
    mutable std::mutex guard_;
};

} // namespace papyrin
