#pragma once
// Windows metafiles (WMF), drawn through libwmf's SVG output and rasterised.
#include "pictures/codecs/bmp_codec.h"
#include "pictures/picture_error.h"

#include <QByteArray>

#include <optional>

namespace papyrin {

// True for a placeable metafile (with its 22-byte preamble) or a bare metafile header.
bool looksLikeWmf(const QByteArray& bytes);

// Converts WMF bytes into an SVG document that Qt Svg accepts, sized in pixels at the given
// resolution (pixels per cm); nothing when libwmf refuses the file.
std::optional<QByteArray> wmfToSvg(const QByteArray& bytes, PictureResolution resolution);

// libwmf writes its SVG in Latin-1 without saying so and leaves "&", "<" and ">" in texts and
// font names unescaped. Returns the document as UTF-8 with those escaped and with control
// characters, which XML forbids, replaced by blanks.
QByteArray repairLibwmfSvg(const QByteArray& svg);

// A WMF file rasterised at the given resolution.
ImageResult decodeWmf(const QByteArray& bytes, PictureResolution resolution);

} // namespace papyrin
