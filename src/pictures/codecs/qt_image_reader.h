#pragma once
// Raster files through Qt's image readers (BMP and whatever the installed plugins read),
// with the decode limit checked before any pixel is allocated.
#include "pictures/picture_error.h"

#include <QByteArray>

namespace papyrin {

// Decodes the bytes as the named Qt format (empty: Qt guesses from the content). Files the
// reader cannot make sense of are refused with an error, never with a crash; a picture
// larger than the decode limit is refused as TooLarge.
ImageResult readImageWithQt(const QByteArray& bytes, const QByteArray& format);

} // namespace papyrin
