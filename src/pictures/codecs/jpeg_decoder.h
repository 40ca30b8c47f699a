#pragma once
// JPEG decoding through libjpeg's IJG interface.
#include "pictures/picture_error.h"

#include <QByteArray>

namespace papyrin {

// True when the bytes start with a JPEG start-of-image marker.
bool looksLikeJpeg(const QByteArray& bytes);

// Decodes a JPEG file image into an RGB32 image. 12-bit and other variants the 8-bit library
// cannot decode are Unsupported; corrupt data is a ReadError. Recoverable damage (a truncated
// scan, for example) still gives the picture, as far as it could be decoded.
ImageResult decodeJpeg(const QByteArray& bytes);

} // namespace papyrin
