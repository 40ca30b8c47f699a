#pragma once
// PCX pictures named by documents of the oldest format, read as black-and-white bitmaps.
#include "pictures/picture_error.h"

#include <QByteArray>
#include <QString>

namespace papyrin {

// Decodes PCX file bytes: the 128-byte header gives the height (Ymax at bytes 10-11, plus
// one), the bytes per line (bytes 66-67; width = 8 x bytes per line) and the plane count
// (byte 65). The run-length-encoded scan lines are decoded plane after plane into the same
// row, so the last plane is the one that shows; a set bit is a black pixel, a clear bit a
// white one. The result is a Format_Mono image with white at index 0 and black at index 1.
// A short header, a zero size or data that ends early is a ReadError.
ImageResult decodePcx(const QByteArray& bytes);

// Reads and decodes a PCX file: NotFound when it cannot be opened, ReadError when it cannot
// be read, is empty or does not decode.
ImageResult loadPcxFile(const QString& path);

} // namespace papyrin
