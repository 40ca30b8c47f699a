#pragma once
// SVG documents turned into bitmaps at the picture resolution.
#include "pictures/codecs/bmp_codec.h"
#include "pictures/picture_error.h"

#include <QByteArray>
#include <QSizeF>

#include <optional>

class QSvgRenderer;

namespace papyrin {

// Rasterised pictures are reduced to at most this many pixels (keeping their proportions)
// so that an SVG poster does not turn into a bitmap of hundreds of megabytes.
inline constexpr qint64 kMaxRasterisedPixels = 16LL * 1024 * 1024;

// True when the bytes look like an (uncompressed) SVG document: an <svg> root element.
bool looksLikeSvg(const QByteArray& bytes);

// The size on paper in cm that the root element's width and height give (CSS units: a
// unit-less length or "px" is 1/96 inch); without them, the viewBox in px. Nothing when
// neither is usable.
std::optional<QSizeF> svgPaperSizeCm(const QByteArray& bytes);

// Rasterises an SVG document at the given resolution (transparent areas become white).
ImageResult rasterizeSvg(const QByteArray& bytes, PictureResolution resolution);

// Renders an already parsed document into a white image of the given pixel size, reduced
// proportionally when it exceeds kMaxRasterisedPixels.
ImageResult renderSvgOnWhite(QSvgRenderer& renderer, QSizeF pixelSize);

} // namespace papyrin
