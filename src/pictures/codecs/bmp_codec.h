#pragma once
// BMP file images: the form in which bitmap pictures are stored in documents.
#include "pictures/picture_error.h"

#include <QByteArray>
#include <QImage>

namespace papyrin {

// Pixels per centimetre, horizontally and vertically.
struct PictureResolution {
    double x = 0;
    double y = 0;
};

// True when the bytes start with the "BM" signature of a BMP file.
bool looksLikeBmp(const QByteArray& bytes);

// Decodes a BMP file image. Files the reader cannot make sense of are refused with an error,
// never with a crash; a picture larger than the decode limit is refused as TooLarge.
ImageResult decodeBmp(const QByteArray& bytes);

// Writes an uncompressed BMP file image, bottom-up with a 40-byte header: 1 bit for a
// two-colour image, 8 bits with its palette for an indexed image, 24 bits for all others
// (semi-transparent pixels are put on white, since the stored form has no alpha). The
// resolution goes into the header as pixels per metre; zero leaves it unset. A null
// image gives an empty array.
QByteArray encodeBmp(const QImage& image, PictureResolution resolution = {});

} // namespace papyrin
