#pragma once
// JPEG encoding through libjpeg's IJG interface: a page saved as a JPEG picture.
#include <QByteArray>
#include <QImage>

namespace papyrin {

// The JPEG file image of the picture at the quality (0..100), in grey when asked. Empty
// when the picture is null or the library fails.
QByteArray encodeJpeg(const QImage& image, int quality, bool grey);

} // namespace papyrin
